// The host's prompt functions for numbers, distances, angles, points, texts
// and keywords, answered from the answers file or the terminal.
#include <cmath>

#include "host/control.h"
#include "host/input.h"
#include "prompt_internal.h"

namespace {

const double pi = 3.14159265358979323846;

std::string flags_text(const initget_state& ig) {
  std::string s = std::to_string(ig.flags);
  if (!ig.keywords.empty()) s += " [" + zt_to_utf8(ig.keywords.c_str()) + "]";
  return s;
}

reply refuse(const std::string& why) {
  reply r;
  r.rc = 0;
  r.why = why;
  return r;
}

reply give(int rc, const std::string& journal) {
  reply r;
  r.rc = rc;
  r.journal = journal;
  return r;
}

// The checks of acedInitGet on a number.
reply check_number(double v, const initget_state& ig) {
  if ((ig.flags & RSG_NOZERO) && v == 0) return refuse("Value must be nonzero.");
  if ((ig.flags & RSG_NONEG) && v < 0) return refuse("Value must be positive.");
  return give(RTNORM, "");
}

double norm_angle(double a) {
  double r = std::fmod(a, 2 * pi);
  if (r < 0) r += 2 * pi;
  if (r >= 2 * pi) r = 0;
  return r;
}

// A picked or typed point of an answer (a typed text may be a point too).
bool answer_point(const answer& a, const ads_point base, ads_point out) {
  if ((a.kind == ANS_POINT || a.kind == ANS_PICK || a.kind == ANS_MISS) && a.has_pt) {
    for (int i = 0; i < 3; i++) out[i] = a.pt[i];
    return true;
  }
  if (a.kind == ANS_TYPE) return typed_point(a.text, base, out);
  return false;
}

// A second point for a distance or an angle asked without a base point.
int second_point(const ads_point first, ads_point out) {
  initget_state none;
  ads_point p;
  int rc = prompt_loop(
      "getpoint", ZT_T("\nSecond point: "), none,
      [&](const answer& a, const initget_state&) {
        if (!answer_point(a, first, p)) return refuse("Invalid point.");
        return give(RTNORM, "point " + point_text(p));
      },
      false);
  if (rc == RTNORM)
    for (int i = 0; i < 3; i++) out[i] = p[i];
  return rc;
}

// Distance and angle prompts share their answers: a typed number, or points.
int dist_or_angle(const char* func, const ads_point pt, const zt_char* prompt, ads_real* result, bool angle) {
  if (!result) return RTERROR;
  initget_state ig = initget_take();
  ads_point first = {0, 0, 0};
  bool need_second = false;
  double value = 0;
  int rc = prompt_loop(func, prompt, ig, [&](const answer& a, const initget_state& g) {
    double v;
    if (a.kind == ANS_TYPE && typed_real(a.text, &v)) {
      if (angle) v = norm_angle(v * pi / 180.0);
      reply c = check_number(v, g);
      if (c.rc == 0) return c;
      value = v;
      return give(RTNORM, std::string(angle ? "angle " : "dist ") + num_text(v));
    }
    ads_point p;
    if (!answer_point(a, pt, p)) return refuse(angle ? "Requires valid numeric angle or second point." :
                                                       "Requires numeric distance or two points.");
    if (!pt) {
      for (int i = 0; i < 3; i++) first[i] = p[i];
      need_second = true;
      return give(RTNORM, "point " + point_text(p));
    }
    double dx = p[0] - pt[0], dy = p[1] - pt[1], dz = p[2] - pt[2];
    if (angle) v = norm_angle(std::atan2(dy, dx));
    else v = (g.flags & RSG_2D) ? std::sqrt(dx * dx + dy * dy) : std::sqrt(dx * dx + dy * dy + dz * dz);
    reply c = check_number(v, g);
    if (c.rc == 0) return c;
    value = v;
    return give(RTNORM, std::string(angle ? "angle " : "dist ") + num_text(v));
  });
  if (rc == RTNORM && need_second) {
    ads_point second;
    rc = second_point(first, second);
    if (rc != RTNORM) return rc;
    double dx = second[0] - first[0], dy = second[1] - first[1], dz = second[2] - first[2];
    if (angle) value = norm_angle(std::atan2(dy, dx));
    else value = (ig.flags & RSG_2D) ? std::sqrt(dx * dx + dy * dy) : std::sqrt(dx * dx + dy * dy + dz * dz);
    host_journal("answer", std::string(angle ? "angle " : "dist ") + num_text(value));
  }
  if (rc == RTNORM) *result = value;
  return rc;
}

int get_point(const char* func, const ads_point pt, const zt_char* prompt, ads_point result) {
  if (!result) return RTERROR;
  initget_state ig = initget_take();
  ads_point p = {0, 0, 0};
  int rc = prompt_loop(func, prompt, ig, [&](const answer& a, const initget_state&) {
    if (!answer_point(a, pt, p)) return refuse("Invalid point.");
    return give(RTNORM, "point " + point_text(p));
  });
  if (rc == RTNORM)
    for (int i = 0; i < 3; i++) result[i] = p[i];
  return rc;
}

}  // namespace

int prompt_loop(const char* func, const zt_char* prompt, const initget_state& ig, const interpret_fn& interpret,
                bool keywords_first) {
  std::string text = prompt ? zt_to_utf8(prompt) : std::string();
  host_journal("prompt", std::string(func) + " " + flags_text(ig) + " " + text);
  std::vector<keyword> kws = keywords_parse(ig.keywords);
  for (;;) {
    answer a;
    if (!answers_next_prompt(text, &a)) return RTCAN;
    if (a.kind == ANS_CANCEL) {
      host_journal("answer", "cancel");
      answers_tell("*Cancel*");
      return RTCAN;
    }
    bool empty = a.kind == ANS_ENTER || (a.kind == ANS_TYPE && a.text.empty());
    if (empty && (ig.flags & RSG_NONULL)) {
      host_journal("answer", "refused empty answer");
      continue;
    }
    zt_string global;
    if (keywords_first && a.kind == ANS_TYPE && keywords_match(kws, a.text, &global)) {
      last_input_set(global);
      host_journal("answer", "kword " + zt_to_utf8(global.c_str()));
      return RTKWORD;
    }
    if (empty) {
      answer e;
      e.kind = ANS_ENTER;
      reply r = interpret(e, ig);
      if (r.rc == 0) r = give(RTNONE, "none");
      if (!r.journal.empty()) host_journal("answer", r.journal);
      return r.rc;
    }
    reply r = interpret(a, ig);
    if (r.rc == 0 && a.kind == ANS_TYPE && (ig.flags & RSG_OTHER)) {
      last_input_set(a.text);
      host_journal("answer", "kword " + zt_to_utf8(a.text.c_str()));
      return RTKWORD;
    }
    if (r.rc == 0) {
      host_journal("answer", "refused " + r.why);
      answers_tell(r.why);
      continue;
    }
    if (!r.journal.empty()) host_journal("answer", r.journal);
    return r.rc;
  }
}

int acedGetInt(const zt_char* prompt, int* result) {
  if (!result) return RTERROR;
  initget_state ig = initget_take();
  int value = 0;
  int rc = prompt_loop("getint", prompt, ig, [&](const answer& a, const initget_state& g) {
    if (a.kind == ANS_ENTER) return refuse("");
    long v;
    if (a.kind != ANS_TYPE || !typed_int(a.text, &v)) return refuse("Requires an integer value.");
    if (v < -32768 || v > 32767) return refuse("Requires an integer between -32768 and 32767.");
    reply c = check_number((double)v, g);
    if (c.rc == 0) return c;
    value = (int)v;
    return give(RTNORM, "int " + std::to_string(v));
  });
  if (rc == RTNORM) *result = value;
  return rc;
}

int acedGetReal(const zt_char* prompt, ads_real* result) {
  if (!result) return RTERROR;
  initget_state ig = initget_take();
  double value = 0;
  int rc = prompt_loop("getreal", prompt, ig, [&](const answer& a, const initget_state& g) {
    if (a.kind == ANS_ENTER) return refuse("");
    double v;
    if (a.kind != ANS_TYPE || !typed_real(a.text, &v)) return refuse("Requires numeric value.");
    reply c = check_number(v, g);
    if (c.rc == 0) return c;
    value = v;
    return give(RTNORM, "real " + num_text(v));
  });
  if (rc == RTNORM) *result = value;
  return rc;
}

int acedGetDist(const ads_point pt, const zt_char* prompt, ads_real* result) {
  return dist_or_angle("getdist", pt, prompt, result, false);
}

int acedGetAngle(const ads_point pt, const zt_char* prompt, ads_real* result) {
  return dist_or_angle("getangle", pt, prompt, result, true);
}

// With ANGBASE 0 an orientation is the angle itself.
int acedGetOrient(const ads_point pt, const zt_char* prompt, ads_real* result) {
  return dist_or_angle("getorient", pt, prompt, result, true);
}

int acedGetPoint(const ads_point pt, const zt_char* prompt, ads_point result) {
  return get_point("getpoint", pt, prompt, result);
}

int acedGetCorner(const ads_point pt, const zt_char* prompt, ads_point result) {
  if (!pt) {
    host_journal("unsupported", "acedGetCorner without a base point");
    initget_take();
    return RTERROR;
  }
  return get_point("getcorner", pt, prompt, result);
}

int acedGetString(int cronly, const zt_char* prompt, zt_char* result, size_t bufsize) {
  initget_take();  // keywords do not apply to texts
  if (!result || bufsize == 0) return RTERROR;
  initget_state none;
  zt_string value;
  int rc = prompt_loop(
      "getstring", prompt, none,
      [&](const answer& a, const initget_state&) {
        if (a.kind == ANS_ENTER) {
          value.clear();
          return give(RTNORM, "string ");
        }
        if (a.kind != ANS_TYPE) return refuse("Requires a text.");
        value = a.text;
        if (!cronly) {
          size_t b = value.find((zt_char)' ');
          if (b != zt_string::npos) value = value.substr(0, b);
        }
        return give(RTNORM, "string " + zt_to_utf8(value.c_str()));
      },
      false);
  if (rc != RTNORM) return rc;
  rc = copy_out(value, result, bufsize);
  if (rc == RTINPUTTRUNCATED) host_journal("answer", "truncated to " + std::to_string(bufsize - 1) + " characters");
  return rc;
}

// The host's classic limit: 132 characters and the terminator.
int acedGetString(int cronly, const zt_char* prompt, zt_char* result) {
  return acedGetString(cronly, prompt, result, 133);
}

int acedGetKword(const zt_char* prompt, zt_char* result, size_t bufsize) {
  initget_state ig = initget_take();
  if (!result || bufsize == 0) return RTERROR;
  std::vector<keyword> kws = keywords_parse(ig.keywords);
  if (kws.empty() && !(ig.flags & RSG_OTHER)) {
    host_journal("unsupported", "acedGetKword without keywords");
    return RTERROR;
  }
  zt_string value;
  int rc = prompt_loop(
      "getkword", prompt, ig,
      [&](const answer& a, const initget_state& g) {
        if (a.kind == ANS_ENTER) {
          value.clear();
          return give(RTNONE, "none");
        }
        if (a.kind != ANS_TYPE) return refuse("Invalid option keyword.");
        zt_string global;
        if (keywords_match(kws, a.text, &global)) value = global;
        else if (g.flags & RSG_OTHER) value = a.text;
        else return refuse("Invalid option keyword.");
        return give(RTNORM, "kword " + zt_to_utf8(value.c_str()));
      },
      false);
  if (rc == RTNORM || rc == RTNONE) {
    int c = copy_out(value, result, bufsize);
    if (c != RTNORM) return c;
    last_input_set(value);
  }
  return rc;
}

int acedGetKword(const zt_char* prompt, zt_char* result) { return acedGetKword(prompt, result, 133); }

int acedUsrBrk() { return answers_take_break(); }
