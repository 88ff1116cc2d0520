/*
 * Defines the language flag, initially English, and the delay unit.
 */
#include "model/ProgramResources.h"

std::atomic<int> g_bChinese{0};
int g_DelayUnit = DELAY_UNIT_CM;
