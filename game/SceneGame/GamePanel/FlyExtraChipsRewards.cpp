// The chip flight shares all of its behaviour with the coin flight (FlyExtraCoinsRewards.cpp).
#include "SceneGame/GamePanel/FlyExtraChipsRewards.h"
