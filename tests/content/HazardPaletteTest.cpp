// The high-contrast band round obstacles and oncoming traffic must stand apart from everything
// the player is to drive into (passengers, coins), for players with each common colour-vision
// deficiency as well: each colour is seen through a simulation of protanopia, deuteranopia and
// tritanopia (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB) and compared
// in CIELAB.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/run/ModelKit.h"

namespace {

using engine::Color;
namespace palette = content::run::palette;

using Matrix = std::array<std::array<double, 3>, 3>;

struct Vision {
  const char* name;
  Matrix simulation;
};

constexpr Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Far enough apart in CIELAB to be told apart at a glance on a moving screen.
constexpr double kApart = 30.0;

double Linear(float channel) {
  const double c = channel;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Lab {
  double l, a, b, luminance;
};

Lab Seen(Color colour, const Vision& vision) {
  const double rgb[3] = {Linear(colour.r), Linear(colour.g), Linear(colour.b)};
  double s[3];
  for (int i = 0; i < 3; ++i) {
    s[i] = std::clamp(vision.simulation[i][0] * rgb[0] + vision.simulation[i][1] * rgb[1] + vision.simulation[i][2] * rgb[2],
                      0.0, 1.0);
  }
  const double x = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const double y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const double z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z)), y};
}

double Difference(const Lab& p, const Lab& q) { return std::hypot(p.l - q.l, p.a - q.a, p.b - q.b); }

struct Named {
  std::string name;
  Color colour;
};

// Everything a player aims the train at: what the passengers wear, and the coins.
std::vector<Named> PickUps() {
  std::vector<Named> out{{"coin rim", palette::Gold}, {"coin face", palette::CoinFace}};
  const auto wear = [&](const std::string& who, const palette::Outfit& o) {
    out.push_back({who + " shirt", o.shirt});
    out.push_back({who + " trousers", o.trousers});
    out.push_back({who + " hat", o.hat});
  };
  for (std::size_t i = 0; i < std::size(palette::PassengerOutfits); ++i) {
    wear("passenger " + std::to_string(i), palette::PassengerOutfits[i]);
  }
  wear("gold passenger", palette::GoldPassengerOutfit);
  wear("king passenger", palette::KingPassengerOutfit);
  return out;
}

TEST(HazardPalette, TheOutlineStaysApartFromEveryPickUpUnderEachColourVision) {
  for (const Vision& vision : kVisions) {
    const Lab outline = Seen(palette::HazardOutline, vision);
    for (const Named& pickUp : PickUps()) {
      EXPECT_GE(Difference(outline, Seen(pickUp.colour, vision)), kApart)
          << "the hazard outline is too like the " << pickUp.name << " under " << vision.name;
    }
  }
}

TEST(HazardPalette, TheOutlineIsBrightUnderEachColourVision) {
  for (const Vision& vision : kVisions) {
    EXPECT_GT(Seen(palette::HazardOutline, vision).l, 75.0) << vision.name;
  }
}

TEST(HazardPalette, TheSimulationMergesWhatTheDeficienciesMerge) {
  // The simulation itself: red and green, far apart for normal vision, come close for
  // deuteranopia; blue and green for tritanopia.
  const Color red = Color::FromRgb(0xd02020), green = Color::FromRgb(0x209020);
  const Color blue = Color::FromRgb(0x2060e0), teal = Color::FromRgb(0x20a0a0);
  EXPECT_GT(Difference(Seen(red, kVisions[0]), Seen(green, kVisions[0])), 60.0);
  EXPECT_LT(Difference(Seen(red, kVisions[2]), Seen(green, kVisions[2])), 25.0);
  EXPECT_LT(Difference(Seen(blue, kVisions[3]), Seen(teal, kVisions[3])),
            Difference(Seen(blue, kVisions[0]), Seen(teal, kVisions[0])) / 2.0);
}

}  // namespace
