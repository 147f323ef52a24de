#include "engine/core/ClassRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace Brix {

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  virtual std::string Id() const = 0;
};

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual int Priority() const = 0;
};

class Unrelated {
 public:
  virtual ~Unrelated() = default;
};

// Listener first, so the network base sits at a non-zero offset.
class AdMobNetwork : public AdListener, public AdNetwork {
 public:
  std::string Id() const override { return "admob"; }
  int Priority() const override { return 7; }
};

class VungleNetwork : public AdNetwork {
 public:
  std::string Id() const override { return "vungle"; }
};

class UnityNetwork : public AdNetwork {
 public:
  std::string Id() const override { return "unity"; }
};

ENGINE_REGISTER_CLASS(AdMobNetwork, 2, AdNetwork, AdListener);
ENGINE_REGISTER_CLASS(VungleNetwork, 1, AdNetwork);

}  // namespace Brix

namespace {

// Registered from another namespace, with the same order as Vungle: the full name decides.
ENGINE_REGISTER_CLASS(Brix::UnityNetwork, 1, Brix::AdNetwork);
// A second registration of a class is ignored.
ENGINE_REGISTER_CLASS(Brix::UnityNetwork, 5, Brix::AdNetwork);

using engine::ClassInfo;
using engine::ClassRegistry;

TEST(ClassRegistry, FindsByFullNameIgnoringCase) {
  const ClassInfo* exact = ClassRegistry::FindByName("Brix.AdMobNetwork");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->type(), typeid(Brix::AdMobNetwork));
  EXPECT_EQ(&exact->name(), &engine::TypeNameOf<Brix::AdMobNetwork>());
  EXPECT_EQ(ClassRegistry::FindByName("brix.admobnetwork"), exact);
  EXPECT_EQ(ClassRegistry::FindByName("BRIX.ADMOBNETWORK", true), exact);
  EXPECT_EQ(ClassRegistry::FindByName("brix.admobnetwork", false), nullptr);
  EXPECT_EQ(ClassRegistry::FindByName("Brix.AdMobNetwork", false), exact);
  EXPECT_EQ(ClassRegistry::Find<Brix::AdMobNetwork>(), exact);
}

TEST(ClassRegistry, UnknownNamesAreNotFound) {
  for (const char* name : {"", "AdMobNetwork", "Brix.AdMob", "Brix.AdMobNetworkX", "Brix.AdNetwork"}) {
    EXPECT_EQ(ClassRegistry::FindByName(name), nullptr) << name;
  }
  EXPECT_EQ(ClassRegistry::Find<Brix::Unrelated>(), nullptr);
}

TEST(ClassRegistry, ConcreteSubclassesInDeclarationOrder) {
  std::vector<std::string> names;
  for (const ClassInfo* info : ClassRegistry::ConcreteSubclassesOf<Brix::AdNetwork>()) {
    names.push_back(info->name().full);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Brix.UnityNetwork", "Brix.VungleNetwork", "Brix.AdMobNetwork"}));

  const auto listeners = ClassRegistry::ConcreteSubclassesOf<Brix::AdListener>();
  ASSERT_EQ(listeners.size(), 1u);
  EXPECT_EQ(listeners[0]->type(), typeid(Brix::AdMobNetwork));
  EXPECT_TRUE(ClassRegistry::ConcreteSubclassesOf<Brix::Unrelated>().empty());
}

TEST(ClassRegistry, SubclassOfItsListedBasesOnly) {
  const ClassInfo* admob = ClassRegistry::Find<Brix::AdMobNetwork>();
  ASSERT_NE(admob, nullptr);
  EXPECT_TRUE(admob->IsSubclassOf<Brix::AdNetwork>());
  EXPECT_TRUE(admob->IsSubclassOf<Brix::AdListener>());
  EXPECT_FALSE(admob->IsSubclassOf<Brix::AdMobNetwork>());
  EXPECT_FALSE(admob->IsSubclassOf<Brix::Unrelated>());
  EXPECT_FALSE(ClassRegistry::Find<Brix::UnityNetwork>()->IsSubclassOf<Brix::AdListener>());
  EXPECT_EQ(ClassRegistry::Find<Brix::UnityNetwork>()->order(), 1);
}

TEST(ClassRegistry, CreatesInstancesSeenAsARegisteredBase) {
  const ClassInfo* admob = ClassRegistry::FindByName("brix.admobnetwork");
  ASSERT_NE(admob, nullptr);

  const std::unique_ptr<Brix::AdNetwork> network = admob->Create<Brix::AdNetwork>();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->Id(), "admob");
  EXPECT_NE(dynamic_cast<Brix::AdMobNetwork*>(network.get()), nullptr);

  const std::unique_ptr<Brix::AdListener> listener = admob->Create<Brix::AdListener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->Priority(), 7);

  EXPECT_NE(admob->Create<Brix::AdMobNetwork>(), nullptr);
  EXPECT_EQ(admob->Create<Brix::Unrelated>(), nullptr);
  EXPECT_EQ(ClassRegistry::Find<Brix::UnityNetwork>()->Create<Brix::AdListener>(), nullptr);
}

}  // namespace
