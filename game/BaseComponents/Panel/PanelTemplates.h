#pragma once
// The panel templates: each panel's layout is written in code by a builder function registered
// under the name the panel table's "obj" column uses. A builder creates the panel's root node,
// inactive, under the given parent, builds its named children, adds the panel component (last, so
// the component's fields can be set before it wakes) and returns the root. The panel manager
// activates the root, which wakes the panel.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Node;
}

class PanelTemplates {
 public:
  using Builder = std::function<eng::Node*(eng::Node* parent)>;

  // A later registration under the same name replaces the earlier one.
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // Builds a new copy under parent; null (logged) when no builder has that name or it built none.
  static eng::Node* Build(const std::string& name, eng::Node* parent);
  static std::vector<std::string> Names();
  static void Unregister(const std::string& name);
};
