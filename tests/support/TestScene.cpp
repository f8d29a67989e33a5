#include "TestScene.h"
