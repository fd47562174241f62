// The route walk of a sheet and its cuts.
#include "iso_fixture.h"

namespace {

using namespace iso_test;

class SheetWalk : public iso_fixture {};

}  // namespace
