// The field sets of the component record's clear, copy and reset, checked
// field by field over one table; the clear of the connection-point record.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "catalogue/cmp_rec.h"
#include "host/zt_char.h"

namespace {

enum : unsigned {
  CLR = 1,  // cmp_init clears it
  CPY = 2,  // cmp_copy copies it
  RST = 4,  // cmp_reset_place clears it
};

// One field, or a run of slots of an array field. A text slot counts as
// cleared when its first character is 0; a number when all its bytes are.
struct field {
  const char* name;
  size_t off;     // offset of the first slot
  size_t size;    // bytes of one slot
  size_t slots;   // slots in the run
  bool text;
  unsigned ops;
};

#define F_N(f, ops) {#f, offsetof(cmp_p, f), sizeof(cmp_p::f), 1, false, ops}
#define F_T(f, ops) {#f, offsetof(cmp_p, f), sizeof(cmp_p::f), 1, true, ops}
#define S_N(f, a, b, ops) {#f "[" #a "-" #b "]", offsetof(cmp_p, f[a]), sizeof(cmp_p::f[0]), b - a + 1, false, ops}
#define S_T(f, a, b, ops) {#f "[" #a "-" #b "]", offsetof(cmp_p, f[a]), sizeof(cmp_p::f[0]), b - a + 1, true, ops}
const unsigned CC = CLR | CPY;
const unsigned CCR = CLR | CPY | RST;

const std::vector<field> k_fields = {
    F_T(line, CC),           F_T(cod, CC),
    F_T(cod_key, CC),        F_T(pdl, 0),
    F_T(krm, 0),             F_T(cod_next, CC),
    F_T(ope, CC),            F_T(pcla, CC),
    F_T(icla, CC),           S_T(diam, 0, 0, 0),
    S_T(diam, 1, 9, CC),     S_T(dd, 0, 0, 0),
    S_T(dd, 1, 9, CC),       S_N(rad, 0, 0, 0),
    S_N(rad, 1, 9, CC),      S_T(pcla_n, 0, 0, 0),
    S_T(pcla_n, 1, 9, CC),   S_N(gap, 0, 0, 0),
    S_N(gap, 1, 99, CCR),    F_N(gap_skip, CCR),
    S_N(pipe_gap, 0, 0, 0),  S_N(pipe_gap, 1, 2, CCR),
    F_T(rat, CC),            F_T(sch, CC),
    F_T(rat2, CC),           F_T(sch2, CC),
    F_T(std, CC),            S_T(end, 0, 0, 0),
    S_T(end, 1, 9, CC),      S_T(end_txt, 0, 0, 0),
    S_T(end_txt, 1, 9, CC),  F_T(mat, CC),
    F_T(coda, CC),           F_T(coda_des, CC),
    F_N(thck, CC),           F_T(spool, CC),
    F_T(int_code, 0),        F_T(ext_code, CC),
    F_T(alt_code, CC),       F_T(ext_des, CC),
    F_N(weight, CC),         F_T(tag, CCR),
    S_T(tag_part, 0, 0, 0),  S_T(tag_part, 1, 3, CCR),
    F_N(tag_n, CC),          F_T(stu, 0),
    F_T(gas, 0),             F_N(gas_fl, CC),
    F_N(gap_bw, CC),         F_T(lylr, CC),
    F_T(lycm, CC),           F_N(color, CC),
    F_N(npar, CC),           S_N(param, 0, 0, 0),
    S_N(param, 1, 9, CC),    S_N(param_zero, 0, 0, 0),
    S_N(param_zero, 1, 9, CC), S_T(param_msg, 0, 9, 0),
    F_N(int_v, 0),           F_N(pt, 0),
    F_N(pt_face, 0),         F_N(ncp, CC),
    F_T(ord, CC),            F_T(cls, CC),
    F_N(iso_pdl, 0),         F_T(snap, CC),
    F_T(snap_w1, CCR),       F_T(snap_c, CC),
    F_T(snap_w2, CCR),       F_N(snap2, 0),
    F_T(snap3, CC),          F_T(snap_kind, CCR),
    F_N(snap4, 0),           F_N(diam_done, CCR),
    F_T(des, CC),            F_T(mat_des, CC),
    F_N(dia_n, CC),          F_N(dia_1, CC),
    F_N(sup, CC),            F_N(insul, 0),
    F_T(pic, CC),            F_N(face, CC),
    F_N(ang, CC),            F_N(length, CCR),
    F_N(radius, RST),        F_T(imp, CC),
    F_T(tol_gap, CC),        F_N(nx, CC),
    F_N(pc, 0),              F_N(trim_ang, CCR),
    F_N(ins_thk, 0),         F_N(mode, CCR),
    F_N(regen, CCR),         F_N(loaded, CCR),
    F_N(ins, CLR),           F_T(blk_name, CC),
    F_N(ss_new, CC),         F_N(src_ok, CLR),
    F_N(src_ent, CLR),       F_T(int_kind, 0),
};

using bytes = std::vector<unsigned char>;

bytes raw(const cmp_p& r) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(&r);
  return bytes(p, p + sizeof r);
}

// A record of one byte value everywhere, its texts ended in their last
// character (so each holds capacity - 1 characters).
void fill(cmp_p* r, unsigned char b) {
  std::memset((void*)r, b, sizeof *r);
  unsigned char* base = reinterpret_cast<unsigned char*>(r);
  for (const field& f : k_fields) {
    if (!f.text) continue;
    for (size_t s = 0; s < f.slots; s++) {
      zt_char* t = reinterpret_cast<zt_char*>(base + f.off + s * f.size);
      t[f.size / sizeof(zt_char) - 1] = 0;
    }
  }
}

// Checks every field after an operation: those with the flag are cleared
// (or, with from, equal the bytes of from); the others keep the bytes of
// before.
void check(const bytes& after, const bytes& before, unsigned flag, const bytes* from, const char* op) {
  for (const field& f : k_fields) {
    for (size_t s = 0; s < f.slots; s++) {
      size_t at = f.off + s * f.size;
      std::string where = std::string(op) + " " + f.name + " slot " + std::to_string(s);
      if (!(f.ops & flag)) {
        EXPECT_EQ(0, std::memcmp(&after[at], &before[at], f.size)) << where << " changed";
      } else if (from) {
        EXPECT_EQ(0, std::memcmp(&after[at], &(*from)[at], f.size)) << where << " not copied";
      } else if (f.text) {
        zt_char c0;
        std::memcpy(&c0, &after[at], sizeof c0);
        EXPECT_EQ(c0, 0) << where << " not cleared";
      } else {
        EXPECT_EQ(bytes(f.size, 0), bytes(after.begin() + at, after.begin() + at + f.size)) << where << " not cleared";
      }
    }
  }
}

}  // namespace

TEST(cmp_rec, the_table_covers_the_record_in_its_declared_order) {
  size_t end = 0;
  for (const field& f : k_fields) {
    EXPECT_GE(f.off, end) << f.name << " out of order";
    EXPECT_LT(f.off - end, alignof(double)) << "a field before " << f.name << " is missing from the table";
    end = f.off + f.size * f.slots;
  }
  EXPECT_LT(sizeof(cmp_p) - end, alignof(double));
}

TEST(cmp_rec, clear_copy_and_reset_touch_exactly_their_field_sets) {
  cmp_p r;
  fill(&r, 0x41);
  bytes before = raw(r);
  cmp_init(&r);
  check(raw(r), before, CLR, nullptr, "cmp_init");

  cmp_p src, dst;
  fill(&src, 0x42);
  fill(&dst, 0x43);
  bytes from = raw(src), dst_before = raw(dst);
  cmp_copy(&dst, &src);
  check(raw(dst), dst_before, CPY, &from, "cmp_copy");
  EXPECT_EQ(raw(src), from) << "the source changed";

  fill(&r, 0x44);
  before = raw(r);
  cmp_reset_place(&r);
  check(raw(r), before, RST, nullptr, "cmp_reset_place");
}

TEST(cmp_rec, a_cleared_record_copied_into_a_filled_one_keeps_the_fillers_fields) {
  cmp_p filled{};
  cmp_init(&filled);
  zt_strcpy_s(filled.cls, 8, ZT_T("ELBOW "));
  zt_strcpy_s(filled.pdl, 10, ZT_T("ELB"));
  zt_strcpy_s(filled.diam[1], 20, ZT_T("100   "));
  filled.ncp = 2;
  filled.pt[1][0] = 12.5;
  filled.pc = 1;
  filled.ins = 1;
  filled.src_ok = 1;
  filled.src_ent[0] = 77;
  filled.length = 300;
  filled.radius = 152;

  cmp_p clean{};
  cmp_init(&clean);
  EXPECT_EQ(clean.ncp, 0);
  EXPECT_EQ(clean.npar, 0);
  EXPECT_EQ(clean.mode, 0);
  EXPECT_EQ(clean.cls[0], 0);

  cmp_copy(&filled, &clean);
  EXPECT_EQ(filled.cls[0], 0);
  EXPECT_EQ(filled.diam[1][0], 0);
  EXPECT_EQ(filled.ncp, 0);
  EXPECT_EQ(filled.length, 0);
  EXPECT_EQ(zt_to_utf8(filled.pdl), "ELB");
  EXPECT_EQ(filled.pt[1][0], 12.5);
  EXPECT_EQ(filled.pc, 1);
  EXPECT_EQ(filled.ins, 1);
  EXPECT_EQ(filled.src_ok, 1);
  EXPECT_EQ(filled.src_ent[0], 77);
  EXPECT_EQ(filled.radius, 152);  // the bend radius is only reset, never copied
}

TEST(cnpt_rec, clear_gives_six_blank_diameter_and_message_mode_one_and_keeps_its_kept_fields) {
  cnpt_rec c;
  std::memset((void*)&c, 0x41, sizeof c);
  c.xr_d1[0] = ZT_T('D');
  c.xr_d1[1] = 0;
  c.xr_std1[0] = 0;
  c.pt_gap[0] = 1.5;
  c.pt_on_pipe[2] = -3;
  c.sel_rad = 152;
  c.axis = 2;
  cnpt_init(&c);
  EXPECT_EQ(zt_to_utf8(c.diam), "      ");
  EXPECT_EQ(c.msg_mode, 1);
  EXPECT_EQ(c.kind[0], 0);
  EXPECT_EQ(c.gap, 0);
  EXPECT_EQ(c.pt_cn[1], 0);
  EXPECT_EQ(c.ent[0], 0);
  EXPECT_EQ(zt_to_utf8(c.xr_d1), "D");
  EXPECT_EQ(c.pt_gap[0], 1.5);
  EXPECT_EQ(c.pt_on_pipe[2], -3);
  EXPECT_EQ(c.sel_rad, 152);
  EXPECT_EQ(c.axis, 2);
}
