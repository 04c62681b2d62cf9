#pragma once

#include "mainwnd/Window.h"
