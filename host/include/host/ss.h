// Selection sets of the host: acedSSGet with its modes and filter lists,
// and the operations on open sets.
#pragma once

#include <string>
#include <vector>

#include "host/ads.h"
#include "host/host_api.h"

// Selects entities into a new set.
//   mode NULL       interactive selection: the objects come from the user
//                   input (host_input_selection); an empty answer selects
//                   nothing
//   "_X" / "X"      every entity of the drawing (model and paper space)
//   "_W" / "_C"     window / crossing between the corners pt1 and pt2
//                   (ads_real[3], current UCS, current space)
//   "_WP" / "_CP"   window / crossing polygon: pt1 is a list of RTPOINT or
//                   RT3DPOINT items (current UCS)
//   "_L"            the last main entity
// The filter (or NULL) is a list of groups that must match: texts by the
// host's wildcard rules without regard to case (comma lists, "~" negation,
// "`" escapes, # @ . * ? [...]), numbers and points exactly or by a
// preceding -4 relational operator ("=", "!=", "/=", "<>", "<", "<=", ">",
// ">=", "&", "&=", "*"; "op,op,op" for points), logical groups with -4
// "<AND" "AND>", "<OR" "OR>", "<XOR" "XOR>", "<NOT" "NOT>", and -3 followed
// by 1001 application names (the entity must carry each one's data).
// RTNORM with a new set, RTERROR when nothing is selected, the filter or
// mode is bad, or the host's limit of 128 open sets is reached; RTCAN when
// the interactive input cancels.
ZT_HOST_API int acedSSGet(const zt_char* mode, const void* pt1, const void* pt2, const struct resbuf* filter,
                          ads_name ss);
// Adds an entity to a set. ent NULL and ss NULL: a new empty set; ss NULL: a
// new set holding ent; else ent is added to ss (result is ss again).
ZT_HOST_API int acedSSAdd(const ads_name ent, const ads_name ss, ads_name result);
ZT_HOST_API int acedSSDel(const ads_name ent, const ads_name ss);
// RTERROR when ss is not an open set.
ZT_HOST_API int acedSSLength(const ads_name ss, int32_t* len);
ZT_HOST_API int acedSSName(const ads_name ss, int32_t i, ads_name ent);
ZT_HOST_API int acedSSFree(const ads_name ss);
ZT_HOST_API int acedSSMemb(const ads_name ent, const ads_name ss);

#if ZT_HOST_PLATFORM == 2
#define zcedSSGet acedSSGet
#define zcedSSAdd acedSSAdd
#define zcedSSDel acedSSDel
#define zcedSSLength acedSSLength
#define zcedSSName acedSSName
#define zcedSSFree acedSSFree
#define zcedSSMemb acedSSMemb
#endif

// The host's wildcard match (wcmatch rules as above, case-sensitive unless
// nocase).
ZT_HOST_API bool host_wcmatch(const zt_char* text, const zt_char* pattern, bool nocase);

// ---- Controls for the tests -------------------------------------------------
// Number of open selection sets.
ZT_HOST_API int host_ss_open_count();
// A selection of the whole drawing whose filter confines it to block names
// (group 2) or layers named without wildcards tests only the entities the
// drawing's index of block names or of layers lists for them (the same
// entities, in the same order, as testing every one). Off: every entity is
// tested, for comparing the two. On again after host_reset.
ZT_HOST_API void host_ss_layer_index(bool on);
