#pragma once
// An empty component kept for scenes that carried it: it does nothing.

#include "engine/core/Component.h"

class CallJavaTest : public engine::Component
{
};
