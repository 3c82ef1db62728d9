// The routing numbers by name, from RoutageVoix.def: SourceVoix::SuiviClavier1 is source 94 (the key
// pitch), DestinationVoix::CutoffFiltre destination 271 (the voice filter's cutoff). The enumerators
// convert to int, the type GestionConnection takes.
#pragma once

namespace SourceVoix
{
enum ESourceVoix : int
{
#define MORVEX_SOURCE(nom, numero) nom = numero,
#define MORVEX_SOURCE_HORS(nom, numero) nom = numero,
#define MORVEX_DESTINATION(nom, numero)
#define MORVEX_DESTINATION_HORS(nom, numero)
#include "engine/RoutageVoix.def"
};
} // namespace SourceVoix

namespace DestinationVoix
{
enum EDestinationVoix : int
{
#define MORVEX_SOURCE(nom, numero)
#define MORVEX_SOURCE_HORS(nom, numero)
#define MORVEX_DESTINATION(nom, numero) nom = numero,
#define MORVEX_DESTINATION_HORS(nom, numero) nom = numero,
#include "engine/RoutageVoix.def"
};
} // namespace DestinationVoix

namespace RoutageVoix
{
constexpr int kSourceMax = SourceVoix::LfoGlobal2;
constexpr int kDestinationMax = DestinationVoix::ResetLfoGlobal2;
} // namespace RoutageVoix
