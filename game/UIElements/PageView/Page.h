#pragma once
// The content of one page of a PageView: shows the given page number (from 1).
#include "engine/core/Component.h"

class Page : public eng::Behaviour {
 public:
  virtual void RefreshPage(int index) = 0;
};
