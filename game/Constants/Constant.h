#pragma once
// All fixed values of the game, in four groups: Constant::Base, Game, Setting and Toast.
#include "Constants/Constant.Base.h"
#include "Constants/Constant.Game.h"
#include "Constants/Constant.Setting.h"
#include "Constants/Constant.Toast.h"
