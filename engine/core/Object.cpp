/*
 * Numbers objects from 1 and clears their life cell when they die.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
uint64_t g_nextId = 1;
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<detail::LifeCell>()) { life_->object = this; }

Object::~Object() { life_->object = nullptr; }

}  // namespace eng
