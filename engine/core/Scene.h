#pragma once
// Scenes are built by registered builder functions and loaded in single mode: the load destroys
// every node of the current scene that is not marked to survive, then builds the new scene.
// Loads take effect at the end of the frame (after deferred destruction), never in the middle of
// a walk over the tree.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Node;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  const std::string& name() const { return name_; }
  Node* root() const { return root_.get(); }

 private:
  friend class World;
  std::string name_;
  std::unique_ptr<Node> root_;
};

// What a scene load hands back; done once the new scene has been built.
struct SceneLoadOperation {
  std::string sceneName;
  bool isDone = false;
  bool succeeded = false;
  float progress = 0;
  std::function<void(bool)> completed;  // called once when done, with succeeded
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void RegisterScene(const std::string& name, Builder builder);
  static bool IsRegistered(const std::string& name);
  // The scene that new root nodes join; an empty "Untitled" scene until the first load.
  static Scene& ActiveScene();
  // Holds the nodes that survive scene loads.
  static Scene& PersistentScene();
  static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
};

}  // namespace eng
