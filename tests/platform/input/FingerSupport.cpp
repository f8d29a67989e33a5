// The shared test-support library lists its sources one by one and does not build the finger
// helper yet; until it does, the platform tests build it here.
#include "support/Finger.cpp"  // NOLINT(bugprone-suspicious-include)
