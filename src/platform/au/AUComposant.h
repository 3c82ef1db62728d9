// The component side of the meeting: the factory's interface block, which holds the unit object in
// storage it reserves, the methods its Lookup hands out, and the Component Manager entry.
#pragma once

#include "platform/au/AUBase.h"
#include "platform/au/AudioComponent.h"

#include <cstddef>
#include <new>

using AUConstructeur = AUBase* (*)(void* stockage, AudioComponentInstance instance);

// A block for a unit of `taille` bytes; Open constructs it with `construire` and hands it the description,
// then runs its PostConstructor; Close runs its PreDestructor, destroys it and frees the block.
AudioComponentPlugInInterface* AUNouveauBloc(std::size_t taille, std::size_t alignement,
                                             AUConstructeur construire,
                                             const AudioComponentDescription& description);

// The unit object of a block, null before Open.
AUBase* AUObjetDuBloc(void* bloc);

template <class T> AUBase* AUConstruit(void* stockage, AudioComponentInstance instance)
{
    return new (stockage) T(instance);
}

template <class T> AudioComponentPlugInInterface* AUFabrique(const AudioComponentDescription& description)
{
    return AUNouveauBloc(sizeof(T), alignof(T), &AUConstruit<T>, description);
}

// The Component Manager entry over the same block: Open makes one with `fabrique`.
ComponentResult AUEntree(ComponentParameters* parametres, void* stockage,
                         AudioComponentPlugInInterface* (*fabrique)());
