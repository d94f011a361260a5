// Out of the folder, and into a folder that is no layer.
#pragma once
#include "../app/title.h"
  #  include "tools/canvas.h"
#include <string>
