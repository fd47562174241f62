// Rows of text tables stored in one block each: the row node, its value nodes
// and their texts in a single allocation, so that loading a table costs one
// allocation per row and releasing it one release per row. Rows read from a
// file are carved instead from large blocks of a store (see dbft_row_carve),
// so that a large table costs one allocation per block of rows.
//
// Row layout: the row node, one word with the row's size and marks, the
// value nodes in field order, then the texts. A row is recognised as such by
// its first value node lying right behind that word: every node made on its
// own is a host block with a header of its own in front (two machine words,
// more than the gap), so no such node can start there. A value node or text
// that lies outside the row (a node added to a short row, a text replaced by
// a longer one) is released on its own; the engine marks a row when it gives
// it such a piece, so that releasing an unmarked row touches nothing but the
// row node.
//
// A carved row has, in front of its row node, the address of its store
// block; the block counts its rows still in use and goes back to the host
// allocator with the last of them, whichever table or list that row is in by
// then. A carved row is never released on its own.
#include <cstdint>
#include <cstring>

#include "base/dbft.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

struct block_size {
  uint32_t bytes : 30;   // the whole row, from its row node
  uint32_t mixed : 1;    // 1 once a value node or text outside the row was added
  uint32_t carved : 1;   // 1 for a row in a store block
};

// A store block: its count of rows in use, then the rows, each behind the
// address of the block.
struct store_block {
  size_t live;
};
const size_t k_slot_at = sizeof(store_block*);
static_assert(alignof(store_block) <= alignof(txt_node) && sizeof(store_block) % alignof(txt_node) == 0,
              "rows follow the block's head at the alignment of their nodes");

// The room one store block holds: enough for rows of the widest tables, small
// enough that a load ending early leaves little unused.
const size_t k_store_block_max = (size_t)2 << 20;

store_block** owner_of(txt_node* row) { return (store_block**)((char*)row - k_slot_at); }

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

bool valid_shape(int n, size_t text_chars) {
  return n >= 1 && n <= DBF_MAX_FIELDS && text_chars <= (size_t)DBF_MAX_FIELDS * 256;
}

size_t row_bytes(int n, size_t text_chars) {
  return k_nodes_at + (size_t)n * sizeof(txt_node) + text_chars * sizeof(zt_char);
}

// Lays out an empty row of n value nodes in the bytes at row.
txt_node* shape_row(txt_node* row, size_t bytes, bool carved, int n, zt_char** texts) {
  row->txt = nullptr;
  row->next = nullptr;
  size_of(row)->bytes = (uint32_t)bytes & 0x3FFFFFFFu;
  size_of(row)->mixed = 0;
  size_of(row)->carved = carved ? 1 : 0;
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

// Gives a carved row's place back to its store block, and the block to the
// host allocator with its last row.
void release_slot(txt_node* row) {
  store_block* b = *owner_of(row);
  if (--b->live == 0) mem_free(b);
}

}  // namespace

txt_node* dbft_row_block(int n, size_t text_chars, zt_char** texts) {
  if (!valid_shape(n, text_chars)) return nullptr;
  size_t bytes = row_bytes(n, text_chars);
  auto* row = (txt_node*)mem_rec_alloc(bytes);
  if (!row) return nullptr;
  return shape_row(row, bytes, false, n, texts);
}

txt_node* dbft_row_carve(dbft_row_store* s, long expect, int n, size_t text_chars, zt_char** texts) {
  if (!s || !valid_shape(n, text_chars)) return nullptr;
  size_t bytes = row_bytes(n, text_chars);
  size_t slot = (k_slot_at + bytes + alignof(txt_node) - 1) / alignof(txt_node) * alignof(txt_node);
  if (!s->block || s->used + slot > s->cap) {
    // A new block for the rows expected, up to its largest size, and for at
    // least one row.
    size_t rows = expect > 1 ? (size_t)expect : 1;
    size_t most = (k_store_block_max - sizeof(store_block)) / slot;
    if (rows > most) rows = most ? most : 1;
    size_t cap = sizeof(store_block) + rows * slot;
    auto* b = (store_block*)mem_rec_alloc(cap);
    if (!b) return nullptr;
    b->live = 0;
    s->block = b;
    s->blocks++;
    s->used = sizeof(store_block);
    s->cap = cap;
  }
  auto* b = (store_block*)s->block;
  char* at = (char*)b + s->used;
  s->used += slot;
  *(store_block**)at = b;
  b->live++;
  return shape_row((txt_node*)(at + k_slot_at), bytes, true, n, texts);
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
  if (size_of(row)->carved)
    release_slot(row);
  else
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
