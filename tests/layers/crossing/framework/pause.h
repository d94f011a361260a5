#pragma once
#include "framework/state.h"
