#include "model/ProgramResources.h"

std::atomic<int> g_bChinese{0};
