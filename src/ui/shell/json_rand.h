#pragma once

// The row readers live with the operations that read rows; screens keep including them from here.
#include "domain/json_rand.h"
