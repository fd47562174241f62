// Rows of text tables stored in one block each: the row node, its value nodes
// and their texts in a single allocation, so that loading a table costs one
// allocation per row and releasing it one release per row.
//
// Block layout: the row node, one word with the block's size and a mark,
// the value nodes in field order, then the texts. A row is recognised as a
// block by its first value node lying right behind that word: every node
// made on its own is a host block with a header of its own in front (two
// machine words, more than the gap), so no such node can start there. A value node or text that lies outside the block (a node
// added to a short row, a text replaced by a longer one) is released on its
// own; the engine marks a row when it gives it such a piece, so that
// releasing an unmarked row touches nothing but the row node.
#include <cstdint>
#include <cstring>

#include "base/dbft.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

struct block_size {
  uint32_t bytes : 31;  // the whole block, row node included
  uint32_t mixed : 1;   // 1 once a value node or text outside the block was added
};

// The word, padded to the alignment of the nodes behind it.
const size_t k_gap = alignof(txt_node) > sizeof(block_size) ? alignof(txt_node) : sizeof(block_size);
static_assert(k_gap < 2 * sizeof(size_t), "a node made on its own could start right behind the row");
const size_t k_nodes_at = sizeof(txt_node) + k_gap;

txt_node* first_node_of(txt_node* row) { return (txt_node*)((char*)row + k_nodes_at); }

bool is_block(const txt_node* row) {
  return row && row->sub && (uintptr_t)row->sub == (uintptr_t)row + k_nodes_at;
}

block_size* size_of(const txt_node* row) { return (block_size*)(row + 1); }
uint32_t bytes_of(const txt_node* row) { return size_of(row)->bytes; }

// True when p lies inside the block of a block row.
bool inside(const txt_node* row, const void* p) {
  uintptr_t lo = (uintptr_t)row, a = (uintptr_t)p;
  return a >= lo && a - lo < bytes_of(row);
}

}  // namespace

txt_node* dbft_row_block(int n, size_t text_chars, zt_char** texts) {
  if (n < 1 || n > DBF_MAX_FIELDS || text_chars > (size_t)DBF_MAX_FIELDS * 256) return nullptr;
  size_t bytes = k_nodes_at + (size_t)n * sizeof(txt_node) + text_chars * sizeof(zt_char);
  auto* row = (txt_node*)mem_rec_alloc(bytes);
  if (!row) return nullptr;
  row->txt = nullptr;
  row->next = nullptr;
  size_of(row)->bytes = (uint32_t)bytes & 0x7FFFFFFFu;
  size_of(row)->mixed = 0;
  txt_node* v = first_node_of(row);
  row->sub = v;
  for (int i = 0; i < n; i++) {
    v[i].txt = nullptr;
    v[i].sub = nullptr;
    v[i].next = i + 1 < n ? &v[i + 1] : nullptr;
  }
  *texts = (zt_char*)(v + n);
  return row;
}

bool dbft_row_owns(const txt_node* row, const void* p) { return p && is_block(row) && inside(row, p); }

txt_node* dbft_value_slot(txt_node* row, int pos) {
  txt_node* v = row_value_slot(row, pos);
  if (v && is_block(row) && !inside(row, v)) size_of(row)->mixed = 1;
  return v;
}

int dbft_value_set(txt_node* row, txt_node* v, const zt_char* text) {
  if (!v) return RTERROR;
  if (text && text == v->txt) return RTNORM;
  bool own = dbft_row_owns(row, v->txt);
  if (text && own) {
    size_t n = zt_strlen(text);
    if (n <= zt_strlen(v->txt)) {
      std::memmove(v->txt, text, (n + 1) * sizeof(zt_char));
      return RTNORM;
    }
  }
  zt_char* copy = nullptr;
  if (text) {
    copy = str_dup(text);
    if (!copy) return RTERROR;
    if (is_block(row)) size_of(row)->mixed = 1;
  }
  if (!own) mem_free(v->txt);
  v->txt = copy;
  return RTNORM;
}

void dbft_value_drop(txt_node* row, zt_char* text) {
  if (!dbft_row_owns(row, text)) mem_free(text);
}

void dbft_row_free(txt_node* row) {
  if (!row) return;
  if (!is_block(row)) {
    row->next = nullptr;
    txt_free(row);
    return;
  }
  // The nodes and texts of the block go with it.
  for (txt_node* v = size_of(row)->mixed ? row->sub : nullptr; v;) {
    txt_node* next = v->next;
    if (v->sub) txt_free(v->sub);
    if (!inside(row, v->txt)) mem_free(v->txt);
    if (!inside(row, v)) mem_free(v);
    v = next;
  }
  mem_free(row->txt);
  mem_free(row);
}

txt_node* dbft_rows_free(txt_node* rows) {
  while (rows) {
    txt_node* next = rows->next;
    dbft_row_free(rows);
    rows = next;
  }
  return nullptr;
}
