#include "platform/au/AUEvenements.h"
#include "platform/au/AudioUnitHote.h"

#include <algorithm>
#include <mutex>
#include <vector>

struct OpaqueAUEventListener
{
    AUEventListenerProc procedure;
    void* donnees;
    struct stAbonnement
    {
        void* objet;
        AudioUnitEvent evenement;
    };
    std::vector<stAbonnement> abonnements;
};

namespace
{
std::recursive_mutex sVerrou;
std::vector<OpaqueAUEventListener*> sEcouteurs;

bool Concerne(const AudioUnitEvent& voulu, const AudioUnitEvent& recu)
{
    const AudioUnitParameter& a = voulu.mArgument.mParameter;
    const AudioUnitParameter& b = recu.mArgument.mParameter;
    return voulu.mEventType == recu.mEventType && a.mAudioUnit == b.mAudioUnit && a.mScope == b.mScope &&
           a.mElement == b.mElement &&
           (a.mParameterID == kTousParametres || a.mParameterID == b.mParameterID);
}
} // namespace

OSStatus AUParameterSet(AUEventListenerRef emetteur, void* objetEmetteur, const AudioUnitParameter* parametre,
                        AudioUnitParameterValue valeur, UInt32 decalage)
{
    if (!parametre || !parametre->mAudioUnit) return kAudioUnitErr_InvalidParameter;
    const OSStatus resultat = AudioUnitSetParameter(parametre->mAudioUnit, parametre->mParameterID,
                                                    parametre->mScope, parametre->mElement, valeur, decalage);
    if (resultat != noErr) return resultat;
    AudioUnitEvent evenement{};
    evenement.mEventType = kAudioUnitEvent_ParameterValueChange;
    evenement.mArgument.mParameter = *parametre;
    return AUEventListenerNotify(emetteur, objetEmetteur, &evenement);
}

OSStatus AUEventListenerNotify(AUEventListenerRef emetteur, void* objetEmetteur,
                               const AudioUnitEvent* evenement)
{
    if (!evenement) return kAudioUnitErr_InvalidParameter;
    AudioUnit unite = evenement->mArgument.mParameter.mAudioUnit;
    if (!unite || unite->marque != kMarqueInstance) return kAudioUnitErr_InvalidParameter;
    if (unite->livreEvenement) unite->livreEvenement(emetteur, objetEmetteur, evenement);
    return noErr;
}

void AULivreEvenementLocal(void* emetteur, void* objetEmetteur, const AudioUnitEvent* evenement)
{
    AudioUnitParameterValue valeur = 0.0f;
    if (evenement->mEventType == kAudioUnitEvent_ParameterValueChange)
    {
        const AudioUnitParameter& p = evenement->mArgument.mParameter;
        AudioUnitGetParameter(p.mAudioUnit, p.mParameterID, p.mScope, p.mElement, &valeur);
    }
    std::lock_guard<std::recursive_mutex> verrou(sVerrou);
    for (OpaqueAUEventListener* e : sEcouteurs)
    {
        if (e == emetteur) continue;
        for (const auto& a : e->abonnements)
            if (Concerne(a.evenement, *evenement))
            {
                e->procedure(e->donnees, objetEmetteur, evenement, 0, valeur);
                break;
            }
    }
}

OSStatus AUEventListenerCreate(AUEventListenerProc procedure, void* donnees, CFTypeRef, CFStringRef, Float32,
                               Float32, AUEventListenerRef* ecouteur)
{
    if (!procedure || !ecouteur) return kAudioUnitErr_InvalidParameter;
    auto* e = new OpaqueAUEventListener{procedure, donnees, {}};
    std::lock_guard<std::recursive_mutex> verrou(sVerrou);
    sEcouteurs.push_back(e);
    *ecouteur = e;
    return noErr;
}

OSStatus AUEventListenerAddEventType(AUEventListenerRef ecouteur, void* objet,
                                     const AudioUnitEvent* evenement)
{
    if (!ecouteur || !evenement) return kAudioUnitErr_InvalidParameter;
    std::lock_guard<std::recursive_mutex> verrou(sVerrou);
    ecouteur->abonnements.push_back({objet, *evenement});
    return noErr;
}

OSStatus AUListenerDispose(AUEventListenerRef ecouteur)
{
    std::lock_guard<std::recursive_mutex> verrou(sVerrou);
    const auto p = std::find(sEcouteurs.begin(), sEcouteurs.end(), ecouteur);
    if (p == sEcouteurs.end()) return kAudioUnitErr_InvalidParameter;
    sEcouteurs.erase(p);
    delete ecouteur;
    return noErr;
}
