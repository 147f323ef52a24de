// Stats of the wheel-collider car from its shop record (S 20, A 3, H 25, B 7): the base and
// nitro figures for the body push and the drive model, set at creation and switched by the
// nitro state.

#include "gameplay/vehicles/Car_Stats_Controller_Prometheus.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Exceptions.h"
#include "tests/gameplay/vehicles/PrometheusCarTest.h"

namespace {

using kart::testing::PrometheusCar;
using kart::testing::ShopStats;

const ShopStats kShop{.maxSpeed = 20, .acceleration = 3, .handling = 25, .nosBonus = 7};
constexpr int kSteerMarker = 99;

struct Figures {
  int maxSpeed, acceleration, modelMaxSpeed, modelAcceleration, modelSteering;
  bool operator==(const Figures&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Figures& f) {
  return os << "{" << f.maxSpeed << ", " << f.acceleration << ", " << f.modelMaxSpeed << ", "
            << f.modelAcceleration << ", " << f.modelSteering << "}";
}

// 4·S, 10·A, H; nitro: S + B, 2·A, 4·S + 5·B, 20·A, steering left alone.
constexpr Figures kBase{20, 3, 80, 30, 25};
constexpr Figures kNitro{27, 6, 115, 60, kSteerMarker};

class CarStatsControllerPrometheusTest : public kart::testing::PrometheusCarTest {
 protected:
  void SetUp() override {
    PrometheusCarTest::SetUp();
    car = FloatingCar(kShop);
  }
  // Marks the steering limit first, to show who leaves it alone.
  Figures Read() const {
    const Figures f{car.stats->iCurrentMaxSpeed(), car.stats->iCurrentAcceleration(),
                    car.model->maxSpeed, car.model->accelerationMultiplier,
                    car.model->maxSteeringAngle};
    car.model->maxSteeringAngle = kSteerMarker;
    return f;
  }
  PrometheusCar car;
};

TEST_F(CarStatsControllerPrometheusTest, BaseStatsAtCreationAndTheNitroTable) {
  EXPECT_EQ(Read(), kBase);  // before the first frame
  car.stats->SetStatsToNOSStats();
  EXPECT_EQ(Read(), kNitro);
  car.stats->SetStatsToBaseStats();
  EXPECT_EQ(Read(), kBase);
}

TEST_F(CarStatsControllerPrometheusTest, TheNitroStateChoosesTheStats) {
  Steps(1);
  struct Case {
    ENosState to;
    Figures figures;
  };
  const Case cases[] = {{ENosState::Running, kNitro}, {ENosState::None, kBase},
                        {ENosState::Running, kNitro}, {ENosState::Full, kBase},
                        {ENosState::Running, kNitro}, {ENosState::Charging, kBase}};
  Read();
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.to));
    actions->OnNosStateChange(ENosState::Full, c.to);
    EXPECT_EQ(Read(), c.figures);
  }
}

TEST_F(CarStatsControllerPrometheusTest, AnUnknownNitroStateIsOutOfRangeNamingTo) {
  Steps(1);
  car.stats->SetStatsToNOSStats();
  try {
    car.stats->OnNosStateChange(ENosState::Running, static_cast<ENosState>(4));
    ADD_FAILURE() << "no error";
  } catch (const engine::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "to");
  }
  EXPECT_EQ(car.stats->iCurrentMaxSpeed(), kNitro.maxSpeed);  // left as it was
}

}  // namespace
