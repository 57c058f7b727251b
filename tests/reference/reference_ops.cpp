#include "tests/reference/reference_ops.h"
