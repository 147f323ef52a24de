/*
 * Exercises a registry that ties C++ classes to dotted names, listed base classes and a way to
 * create them, with a small family of network classes as samples. RegisterNetworks enters the
 * concrete classes; the tests then look them up by name or type, list the subclasses of a base and
 * create objects seen through a base. The registry is static and shared by the tests, so each one
 * registers first and relies on repeats being ignored.
 */
#include "engine/core/ClassRegistry.h"

#include <gtest/gtest.h>

#include <string>

namespace Brix {

// Is listed as a base but not registered itself, so "Brix.AdNetwork" is not found by name.
class AdNetwork {
 public:
  // Created objects are owned as unique_ptr to this base, and deleting through it requires a
  // virtual destructor.
  virtual ~AdNetwork() = default;
  virtual std::string Id() const = 0;
};

class AdListener {
 public:
  virtual ~AdListener() = default;
  virtual int Priority() const = 0;
};

// The negative case: neither registered nor named as a base, so lookups and subclass queries for
// it come back empty or null.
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

}  // namespace Brix

namespace {

using engine::ClassInfo;
using engine::ClassRegistry;

// What a library's registration function does; every test calls it first (registering again
// changes nothing, which the order checks below rely on).
void RegisterNetworks() {
  // The first template argument is the class, the rest are the bases it can be seen as. The number
  // is its order, with lower values listed first.
  ClassRegistry::Register<Brix::AdMobNetwork, Brix::AdNetwork, Brix::AdListener>(2);
  ClassRegistry::Register<Brix::VungleNetwork, Brix::AdNetwork>(1);
  // The same order as Vungle: the full name decides.
  ClassRegistry::Register<Brix::UnityNetwork, Brix::AdNetwork>(1);
  // A second registration of a class is ignored.
  ClassRegistry::Register<Brix::UnityNetwork, Brix::AdNetwork>(5);
}

TEST(ClassRegistry, FindsByFullNameIgnoringCase) {
  RegisterNetworks();
  const ClassInfo* exact = ClassRegistry::FindByName("Brix.AdMobNetwork");
  ASSERT_NE(exact, nullptr);
  EXPECT_EQ(exact->type(), typeid(Brix::AdMobNetwork));
  // Compares addresses: the entry must refer to the one shared name object, not to a copy of it.
  EXPECT_EQ(&exact->name(), &engine::TypeNameOf<Brix::AdMobNetwork>());
  // Case is ignored unless the second argument is false.
  EXPECT_EQ(ClassRegistry::FindByName("brix.admobnetwork"), exact);
  EXPECT_EQ(ClassRegistry::FindByName("BRIX.ADMOBNETWORK", true), exact);
  EXPECT_EQ(ClassRegistry::FindByName("brix.admobnetwork", false), nullptr);
  EXPECT_EQ(ClassRegistry::FindByName("Brix.AdMobNetwork", false), exact);
  EXPECT_EQ(ClassRegistry::Find<Brix::AdMobNetwork>(), exact);
}

TEST(ClassRegistry, UnknownNamesAreNotFound) {
  RegisterNetworks();
  // In turn: empty, without the namespace, a prefix, a longer name, and a class that is listed as
  // a base but not registered. Only whole, registered names match.
  for (const char* name :
       {"", "AdMobNetwork", "Brix.AdMob", "Brix.AdMobNetworkX", "Brix.AdNetwork"}) {
    EXPECT_EQ(ClassRegistry::FindByName(name), nullptr) << name;
  }
  EXPECT_EQ(ClassRegistry::Find<Brix::Unrelated>(), nullptr);
}

TEST(ClassRegistry, ConcreteSubclassesInDeclarationOrder) {
  RegisterNetworks();
  std::vector<std::string> names;
  for (const ClassInfo* info : ClassRegistry::ConcreteSubclassesOf<Brix::AdNetwork>()) {
    names.push_back(info->name().full);
  }
  // Unity and Vungle both have order 1, so "Brix.UnityNetwork" comes first by name; AdMob with
  // order 2 follows. Had the second Unity registration counted, its 5 would have put it last.
  EXPECT_EQ(names, (std::vector<std::string>{"Brix.UnityNetwork", "Brix.VungleNetwork",
                                             "Brix.AdMobNetwork"}));

  const auto listeners = ClassRegistry::ConcreteSubclassesOf<Brix::AdListener>();
  ASSERT_EQ(listeners.size(), 1u);
  EXPECT_EQ(listeners[0]->type(), typeid(Brix::AdMobNetwork));
  EXPECT_TRUE(ClassRegistry::ConcreteSubclassesOf<Brix::Unrelated>().empty());
}

TEST(ClassRegistry, SubclassOfItsListedBasesOnly) {
  RegisterNetworks();
  const ClassInfo* admob = ClassRegistry::Find<Brix::AdMobNetwork>();
  ASSERT_NE(admob, nullptr);
  EXPECT_TRUE(admob->IsSubclassOf<Brix::AdNetwork>());
  EXPECT_TRUE(admob->IsSubclassOf<Brix::AdListener>());
  // A class is not a subclass of itself, though Create does accept the class itself as the target
  // type.
  EXPECT_FALSE(admob->IsSubclassOf<Brix::AdMobNetwork>());
  EXPECT_FALSE(admob->IsSubclassOf<Brix::Unrelated>());
  EXPECT_FALSE(ClassRegistry::Find<Brix::UnityNetwork>()->IsSubclassOf<Brix::AdListener>());
  // Still the 1 of the first registration, not the 5 of the repeated one.
  EXPECT_EQ(ClassRegistry::Find<Brix::UnityNetwork>()->order(), 1);
}

TEST(ClassRegistry, CreatesInstancesSeenAsARegisteredBase) {
  RegisterNetworks();
  const ClassInfo* admob = ClassRegistry::FindByName("brix.admobnetwork");
  ASSERT_NE(admob, nullptr);

  // AdNetwork is the second base of AdMobNetwork, so the pointer has to be shifted to that part of
  // the object. Without the shift, Id() would be called through the wrong virtual table.
  const std::unique_ptr<Brix::AdNetwork> network = admob->Create<Brix::AdNetwork>();
  ASSERT_NE(network, nullptr);
  EXPECT_EQ(network->Id(), "admob");
  EXPECT_NE(dynamic_cast<Brix::AdMobNetwork*>(network.get()), nullptr);

  const std::unique_ptr<Brix::AdListener> listener = admob->Create<Brix::AdListener>();
  ASSERT_NE(listener, nullptr);
  EXPECT_EQ(listener->Priority(), 7);

  EXPECT_NE(admob->Create<Brix::AdMobNetwork>(), nullptr);
  // A base that was not listed gives null instead of a wrongly typed pointer, so callers have to
  // check the result.
  EXPECT_EQ(admob->Create<Brix::Unrelated>(), nullptr);
  EXPECT_EQ(ClassRegistry::Find<Brix::UnityNetwork>()->Create<Brix::AdListener>(), nullptr);
}

}  // namespace
