// Float positions of the A/B selector and the options in the state zone.
#pragma once

namespace ZoneOptions
{
constexpr int kVersion = 0;
constexpr int kDebutProgrammeA = 1;
constexpr int kDebutProgrammeB = 12267;
constexpr int kSelecteurAB = 24533;
constexpr int kSustainPedal = 24534;
constexpr int kIncrWheel = 24535;
constexpr int kChoixTailleGui = 24536;
constexpr int kPopUpActive = 24537;
constexpr int kNomPopUpActive = 24538;
constexpr int kGuiFollowPreset = 24539;
constexpr int kOutputLevelFollowPreset = 24540;
constexpr int kFreqAsBpm = 24541;
constexpr int kRafraichissementVumetre = 24542;
constexpr int kPopUpSwitchActive = 24547;
constexpr int kExpressionAsAfter = 24560;
} // namespace ZoneOptions
