// What a drawing holds, as lines of text to compare two drawings by: the
// records of its tables, its blocks' and its own entities with their groups
// and extended data, and its layouts, read through the host's own calls.
// Shared by the drawing-file round-trip test and the reader's fuzz target.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "host/ads.h"
#include "host/db.h"
#include "host/zt_char.h"

// The first group of a code in a list (NULL when absent).
inline const resbuf* content_group(const resbuf* rb, int code) {
  for (; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// One group of a list as a line: its code and value (a name as the handle
// it names).
inline std::string content_item(const resbuf* r) {
  char b[160];
  int t = host_dxf_type(r->restype);
  switch (t) {
    case RTENAME:
      return std::to_string(r->restype) + " " + host_db_handle(r->resval.rlname);
    case RTSTR:
      return std::to_string(r->restype) + " " + (r->resval.rstring ? zt_to_utf8(r->resval.rstring) : "<null>");
    case RTREAL:
    case RTANG:
      std::snprintf(b, sizeof b, "%d %.17g", r->restype, r->resval.rreal);
      return b;
    case RTPOINT:
    case RT3DPOINT:
      std::snprintf(b, sizeof b, "%d %.17g %.17g %.17g", r->restype, r->resval.rpoint[0], r->resval.rpoint[1],
                    r->resval.rpoint[2]);
      return b;
    case RTSHORT:
      return std::to_string(r->restype) + " " + std::to_string(r->resval.rint);
    case RTLONG:
      return std::to_string(r->restype) + " " + std::to_string(r->resval.rlong);
    case RTINT64:
      return std::to_string(r->restype) + " " + std::to_string(r->resval.mnInt64);
    case RTBINARY: {
      std::string out = std::to_string(r->restype) + " ";
      for (short k = 0; k < r->resval.rbinary.clen; k++) {
        std::snprintf(b, sizeof b, "%02X", (unsigned char)r->resval.rbinary.buf[k]);
        out += b;
      }
      return out;
    }
    default:
      return std::to_string(r->restype);
  }
}

// A list (an entity's or a table record's) as one text. The writer puts an
// entity's groups in the order of its kind's subclasses, so the groups are
// ordered by code, groups of one code keeping their order (a polyline's
// vertices); extended data keeps its order.
inline std::string content_list(const resbuf* rb) {
  std::vector<std::pair<int, std::string>> groups;
  std::string xdata;
  bool in_x = false;
  for (const resbuf* r = rb; r; r = r->rbnext) {
    if (r->restype == -1) continue;  // the entity name differs between databases
    if (r->restype == -3) in_x = true;
    if (in_x) xdata += " | " + content_item(r);
    else groups.push_back({r->restype, content_item(r)});
  }
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
  std::string out;
  for (const auto& g : groups) out += g.second + " | ";
  return out + xdata;
}

// The entities from one (an owner's first) to the owner's last, each with
// its extended data. The drawing's own entities are taken layout by layout:
// a file keeps the order of each layout's entities, not how the entities of
// different layouts were interleaved.
inline void content_entities(ads_name e, bool have, const std::string& where, std::vector<std::string>* out) {
  resbuf* apps = acutBuildList(RTSTR, ZT_T("*"), 0);
  std::vector<std::pair<std::string, std::string>> found;
  while (have) {
    resbuf* rb = acdbEntGetX(e, apps);
    const resbuf* paper = content_group(rb, 67);
    const resbuf* named = content_group(rb, 410);
    std::string layout = paper && paper->resval.rint == 1 && named && named->resval.rstring
                             ? zt_to_utf8(named->resval.rstring)
                             : std::string("Model");
    found.push_back({where.empty() ? layout : where, content_list(rb)});
    acutRelRb(rb);
    ads_name n;
    have = acdbEntNext(e, n) == RTNORM;
    e[0] = n[0];
    e[1] = n[1];
  }
  acutRelRb(apps);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& c) { return a.first < c.first; });
  for (const auto& f : found) out->push_back("in " + f.first + ": " + f.second);
}

// What a drawing holds, through the host's own calls: every table's
// records in order, each block's entities, the drawing's entities in order
// and the layouts. The drawing is made current for the calls; no drawing is
// current afterwards.
inline std::vector<std::string> drawing_content(host_db* db) {
  host_db_set_current(db);
  std::vector<std::string> out;
  for (const zt_char* tb : {ZT_T("LTYPE"), ZT_T("LAYER"), ZT_T("STYLE"), ZT_T("VIEW"), ZT_T("UCS"), ZT_T("APPID"),
                            ZT_T("DIMSTYLE"), ZT_T("VPORT"), ZT_T("BLOCK")}) {
    std::string name = zt_to_utf8(tb);
    for (resbuf* rb = acdbTblNext(tb, 1); rb; rb = acdbTblNext(tb, 0)) {
      out.push_back(name + ": " + content_list(rb));
      const resbuf* n = content_group(rb, 2);
      ads_name rec = {0, 0}, first = {0, 0};
      if (name == "BLOCK" && n && n->resval.rstring && acdbTblObjName(tb, n->resval.rstring, rec) == RTNORM)
        content_entities(first, acdbEntNext(rec, first) == RTNORM, "block " + zt_to_utf8(n->resval.rstring), &out);
      acutRelRb(rb);
    }
  }
  ads_name first = {0, 0};
  content_entities(first, acdbEntNext(nullptr, first) == RTNORM, "", &out);
  resbuf* layouts = host_layout_names();
  for (const resbuf* r = layouts; r; r = r->rbnext) out.push_back("layout " + zt_to_utf8(r->resval.rstring));
  acutRelRb(layouts);
  host_db_set_current(nullptr);
  return out;
}

// The first line where two contents differ.
inline std::string content_difference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < a.size() || i < b.size(); i++)
    if (i >= a.size() || i >= b.size() || a[i] != b[i])
      return "item " + std::to_string(i) + ":\n  " + (i < a.size() ? a[i] : "<end>") + "\nthen\n  " +
             (i < b.size() ? b[i] : "<end>");
  return "no difference";
}
