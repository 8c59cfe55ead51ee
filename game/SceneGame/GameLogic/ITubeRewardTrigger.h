#pragma once
// Pays the reward of a tube that a pour has just sorted (the level controller fills it in). Its
// effect later drops the cork and checks for a win.
class TubeModel;

class ITubeRewardTrigger {
 public:
  virtual ~ITubeRewardTrigger() = default;
  virtual void GetTubeReward(TubeModel& tube) = 0;
};
