#include "body_fixture.h"
