#include "engine/engine.h"
#include <gtest/gtest.h>
TEST(Smoke, Builds) { engine::Engine e; e.Step(0.016); SUCCEED(); }
