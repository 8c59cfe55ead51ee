/*
 * Says which kind of skin changed but not the new index. An event made without Create reads as a
 * wallpaper change.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "BaseComponents/Event/GameEvent.h"
#include "Datas/ArchiveData/Enums.h"

class SkinChangeEvent : public GameEventOf<SkinChangeEvent> {
 public:
  SkinType skinType = SkinType::Wallpaper;

  static std::shared_ptr<SkinChangeEvent> Create(SkinType skinType_) {
    auto e = std::make_shared<SkinChangeEvent>();
    e->skinType = skinType_;
    return e;
  }
};
