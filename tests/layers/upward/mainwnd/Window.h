#pragma once

#include "engine/Counter.h"
