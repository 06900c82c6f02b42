#pragma once
// The file results of the writer's entry points (118, 201, 203) are program-wide codes, named
// with the others in KResult.h, where their texts are found too.

#include "platform/KResult.h"
