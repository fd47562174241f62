// Picks of objects (plain and nested), object snaps and interactive
// selections, answered by handle; the drawing database resolves handles.
#include <cstring>

#include "errno_hook.h"
#include "host/control.h"
#include "host/db.h"
#include "host/input.h"
#include "prompt_internal.h"

namespace {

struct pick_hooks {
  host_pick_lookup_fn lookup = acdbHandEnt;
  host_pick_xform_fn xform = nullptr;
  host_snap_fn snap = nullptr;
  host_pick_select_fn select = nullptr;
  host_pick_check_fn check = nullptr;
};

bool is_selector(const zt_string& name) {
  for (zt_char c : name)
    if (c == ' ' || c == '=') return true;
  return false;
}

pick_hooks& hooks() {
  static pick_hooks h;
  return h;
}

void identity(ads_matrix m) {
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) m[i][j] = i == j ? 1.0 : 0.0;
}

void multiply(const ads_matrix a, const ads_matrix b, ads_matrix out) {
  ads_matrix r;
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 4; j++) {
      double s = 0;
      for (int k = 0; k < 4; k++) s += a[i][k] * b[k][j];
      r[i][j] = s;
    }
  std::memcpy(out, r, sizeof r);
}

// The entity of a handle. RTNORM, else RTERROR with a journal line (an
// unknown handle is a fault of the script).
int resolve(const answer& a, const zt_string& handle, ads_name out) {
  if (!hooks().lookup) {
    host_journal("unsupported", "pick by handle " + zt_to_utf8(handle.c_str()) + " without a drawing database");
    return RTERROR;
  }
  if (hooks().lookup(handle.c_str(), out) != RTNORM) {
    std::string where = a.line ? answers_where(a.line) + ": " : std::string();
    std::string msg = where + "no object with the handle " + zt_to_utf8(handle.c_str());
    if (answers_source() == SRC_TERMINAL) answers_tell("** " + msg);
    else script_fail(msg);
    return RTERROR;
  }
  return RTNORM;
}

enum pick_kind { PICK_PLAIN, PICK_NESTED };

// The common part of the three pick functions: the answer, the entity (the
// outermost for a plain pick, the innermost for a nested one) and the pick
// point. containers gets the container handles of a nested pick.
int pick(const char* func, const zt_char* prompt, pick_kind kind, ads_name ent, ads_point pt,
         std::vector<zt_string>* containers, answer* picked) {
  initget_state ig = initget_take();
  ads_point where = {0, 0, 0};
  int rc = prompt_loop(func, prompt, ig, [&](const answer& a, const initget_state&) {
    reply r;
    if (a.kind == ANS_ENTER) {
      host_set_errno(52);
      r.rc = RTERROR;
      r.journal = "none";
      return r;
    }
    if (a.kind == ANS_MISS || a.kind == ANS_POINT) {
      host_set_errno(7);
      r.rc = RTERROR;
      r.journal = "miss";
      return r;
    }
    if (a.kind != ANS_PICK) {
      r.rc = 0;
      r.why = "*Invalid selection*";
      return r;
    }
    *picked = a;
    r.rc = RTNORM;
    r.journal = "pick " + zt_to_utf8(a.name.c_str());
    return r;
  });
  if (rc != RTNORM) return rc;
  if (picked->has_pt)
    for (int i = 0; i < 3; i++) where[i] = picked->pt[i];
  if (is_selector(picked->name)) {
    // The drawing finds the object the selector names, and for a pick by
    // point the inserts that hold it.
    std::string sel = zt_to_utf8(picked->name.c_str()), why;
    std::vector<std::string> found;
    ads_point at = {where[0], where[1], where[2]};
    int has_at = picked->has_pt ? 1 : 0;
    if (!hooks().select || hooks().select(picked->name.c_str(), ent, &found, at, &has_at, &why) != RTNORM) {
      std::string where_txt = picked->line ? answers_where(picked->line) + ": " : std::string();
      std::string msg = where_txt + "pick " + sel + ": " + (hooks().select ? why : std::string("no drawing database"));
      if (answers_source() == SRC_TERMINAL) answers_tell("** " + msg);
      else script_fail(msg);
      host_set_errno(7);
      return RTERROR;
    }
    if (picked->list.empty())
      for (const std::string& h : found) picked->list.push_back(zt_from_utf8(h));
    if (has_at && !picked->has_pt)
      for (int i = 0; i < 3; i++) where[i] = at[i];
    host_journal("pick", sel + " -> " + host_db_handle(ent));
    if (kind == PICK_PLAIN && !picked->list.empty()) {
      if (resolve(*picked, picked->list.back(), ent) != RTNORM) return RTERROR;
    }
  } else {
    zt_string handle = picked->name;
    if (kind == PICK_PLAIN && !picked->list.empty()) handle = picked->list.back();
    if (resolve(*picked, handle, ent) != RTNORM) {
      host_set_errno(7);
      return RTERROR;
    }
  }
  if (kind == PICK_NESTED && hooks().check) {
    // The inserts named must really hold the object, innermost first.
    std::vector<std::string> names;
    for (const zt_string& h : picked->list) names.push_back(zt_to_utf8(h.c_str()));
    std::string why;
    if (hooks().check(ent, names, &why) != RTNORM) {
      std::string where_txt = picked->line ? answers_where(picked->line) + ": " : std::string();
      if (answers_source() == SRC_TERMINAL) answers_tell("** " + where_txt + why);
      else script_fail(where_txt + why);
      host_set_errno(7);
      return RTERROR;
    }
  }
  if (containers) *containers = picked->list;
  for (int i = 0; i < 3; i++) pt[i] = where[i];
  return RTNORM;
}

// The block-to-world transform of a nested pick and the list of its
// containers (innermost first).
int nested_result(const answer& a, const std::vector<zt_string>& containers, ads_matrix m, struct resbuf** refstk) {
  identity(m);
  struct resbuf* head = nullptr;
  struct resbuf* tail = nullptr;
  // The outermost transform applies last: M = X(outer) ... X(inner).
  for (const zt_string& h : containers) {
    ads_name ins;
    if (resolve(a, h, ins) != RTNORM) {
      acutRelRb(head);
      return RTERROR;
    }
    if (hooks().xform) {
      ads_matrix x;
      if (hooks().xform(ins, x) != RTNORM) {
        host_journal("unsupported", "no transform for the insert " + zt_to_utf8(h.c_str()));
        acutRelRb(head);
        return RTERROR;
      }
      multiply(x, m, m);
    } else {
      host_journal("unsupported", "nested pick without insert transforms: identity used");
    }
    if (refstk) {
      struct resbuf* rb = acutNewRb(RTENAME);
      if (!rb) {
        // ERRNO 71: the result buffer could not be allocated.
        acutRelRb(head);
        return RTERROR;
      }
      rb->resval.rlname[0] = ins[0];
      rb->resval.rlname[1] = ins[1];
      if (tail) tail->rbnext = rb;
      else head = rb;
      tail = rb;
    }
  }
  if (refstk) *refstk = head;
  return RTNORM;
}

}  // namespace

void host_input_set_pick_hooks(host_pick_lookup_fn lookup, host_pick_xform_fn xform) {
  hooks().lookup = lookup ? lookup : acdbHandEnt;
  hooks().xform = xform;
}

void host_input_set_db_hooks(host_snap_fn snap, host_pick_select_fn select, host_pick_check_fn check) {
  hooks().snap = snap;
  hooks().select = select;
  hooks().check = check;
}

int acedEntSel(const zt_char* prompt, ads_name entres, ads_point ptres) {
  if (!entres || !ptres) {
    initget_take();
    return RTERROR;
  }
  answer a;
  return pick("entsel", prompt, PICK_PLAIN, entres, ptres, nullptr, &a);
}

int acedNEntSelP(const zt_char* prompt, ads_name entres, ads_point ptres, int pickflag, ads_matrix xformres,
                 struct resbuf** refstkres) {
  if (refstkres) *refstkres = nullptr;
  if (!entres || !ptres || !xformres) {
    initget_take();
    return RTERROR;
  }
  if (pickflag) {
    initget_take();
    host_journal("unsupported", "acedNEntSelP at a given point (pickflag 1)");
    return RTERROR;
  }
  answer a;
  std::vector<zt_string> containers;
  ads_name ent;
  ads_point pt;
  int rc = pick("nentselp", prompt, PICK_NESTED, ent, pt, &containers, &a);
  if (rc != RTNORM) return rc;
  ads_matrix m;
  if (nested_result(a, containers, m, refstkres) != RTNORM) return RTERROR;
  entres[0] = ent[0];
  entres[1] = ent[1];
  for (int i = 0; i < 3; i++) ptres[i] = pt[i];
  std::memcpy(xformres, m, sizeof m);
  return RTNORM;
}

int acedNEntSel(const zt_char* prompt, ads_name entres, ads_point ptres, ads_point xformres[4],
                struct resbuf** refstkres) {
  if (refstkres) *refstkres = nullptr;
  if (!entres || !ptres || !xformres) {
    initget_take();
    return RTERROR;
  }
  answer a;
  std::vector<zt_string> containers;
  ads_name ent;
  ads_point pt;
  int rc = pick("nentsel", prompt, PICK_NESTED, ent, pt, &containers, &a);
  if (rc != RTNORM) return rc;
  ads_matrix m;
  if (nested_result(a, containers, m, refstkres) != RTNORM) return RTERROR;
  entres[0] = ent[0];
  entres[1] = ent[1];
  for (int i = 0; i < 3; i++) ptres[i] = pt[i];
  // Four rows: the matrix transposed, its translation last.
  for (int i = 0; i < 4; i++)
    for (int j = 0; j < 3; j++) xformres[i][j] = m[j][i];
  return RTNORM;
}

int acedOsnap(const ads_point pt, const zt_char* mode, ads_point result) {
  if (!pt || !mode || !result) return RTERROR;
  std::string m = zt_to_utf8(mode);
  host_journal("prompt", "osnap " + m + " at " + point_text(pt));
  if (answers_source() == SRC_TERMINAL) {
    for (;;) {
      answer a;
      if (!answers_next_prompt("\nObject snap " + m + " near " + point_text(pt) + " (X,Y,Z, or Enter for none): ",
                               &a))
        return RTERROR;
      if (a.kind == ANS_ENTER || a.kind == ANS_CANCEL) break;
      ads_point p;
      if ((a.kind == ANS_TYPE && typed_point(a.text, pt, p)) || (a.kind == ANS_POINT && a.has_pt)) {
        if (a.kind == ANS_POINT)
          for (int i = 0; i < 3; i++) p[i] = a.pt[i];
        for (int i = 0; i < 3; i++) result[i] = p[i];
        host_journal("answer", "snap " + point_text(p));
        return RTNORM;
      }
      answers_tell("Invalid point.");
    }
    host_journal("answer", "nosnap");
    return RTERROR;
  }
  answer a;
  // A scripted snap answer wins; without one the drawing computes the snap.
  if (hooks().snap && !answers_next_is_snap()) {
    if (hooks().snap(pt, mode, result) != RTNORM) {
      host_journal("answer", "nosnap (computed)");
      return RTERROR;
    }
    host_journal("answer", "snap " + point_text(result) + " (computed)");
    return RTNORM;
  }
  if (!answers_next_snap("object snap " + m, &a)) return RTERROR;
  if (a.kind == ANS_NOSNAP) {
    host_journal("answer", "nosnap");
    return RTERROR;
  }
  for (int i = 0; i < 3; i++) result[i] = a.pt[i];
  host_journal("answer", "snap " + point_text(a.pt));
  return RTNORM;
}

int host_input_selection(const zt_char* prompt, std::vector<std::string>* handles) {
  initget_take();
  if (!handles) return RTERROR;
  handles->clear();
  std::string text = prompt ? zt_to_utf8(prompt) : std::string();
  host_journal("prompt", "select " + text);
  for (;;) {
    answer a;
    if (!answers_next_selection(text, &a)) return RTCAN;
    if (a.kind == ANS_CANCEL) {
      host_journal("answer", "cancel");
      return RTCAN;
    }
    std::vector<zt_string> list;
    if (a.kind == ANS_SELECT) {
      list = a.list;
    } else if (a.kind == ANS_TYPE) {
      // At the terminal: handles separated by blanks.
      answer parsed;
      std::string err;
      if (answer_parse_line("select " + zt_to_utf8(a.text.c_str()), 0, &parsed, &err) != 1) {
        answers_tell("** " + err);
        continue;
      }
      list = parsed.list;
    }
    std::string j = "select";
    for (const zt_string& h : list) {
      handles->push_back(zt_to_utf8(h.c_str()));
      j += " " + handles->back();
    }
    host_journal("answer", j);
    return RTNORM;
  }
}
