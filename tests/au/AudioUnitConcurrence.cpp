#include <gtest/gtest.h>
TEST(AudioUnitConcurrence, Vide) {}
