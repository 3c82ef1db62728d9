#include "editor/TeskVdEdit.h"
#include "gui/VerrouGui.h"
#include "platform/vst/OpcodesPrives.h"
#include "plugin/TeskVd.h"
#include "presets/GestionPreset.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr const char* kNomEffet = "morvEX II";
constexpr const char* kNomFabricant = "Teskwerk";

// Texts from the host are read with a bound: a missing terminator never makes us read past 64 bytes.
constexpr std::size_t kLongueurTexteHote = 64;

bool CopieTexteHote(const void* ptr, char (&copie)[kLongueurTexteHote + 1])
{
    if (!ptr) return false;
    const char* texte = static_cast<const char*>(ptr);
    const std::size_t longueur = strnlen(texte, kLongueurTexteHote + 1);
    if (longueur > kLongueurTexteHote) return false;
    std::memcpy(copie, texte, longueur);
    copie[longueur] = 0;
    return true;
}

constexpr VstInt32 kDemandeLecture = 0x4E49;     // "NI"
constexpr VstInt32 kDemandeInformation = 0x4E69; // "Ni"
constexpr VstInt32 kDemandeEcriture = 0x6E69;    // "ni"

// The calls that reach the editor's window. They take the process's GUI lock before this instance's
// section (CVerrouGui says why); effClose closes a window still open.
bool AppelEditeur(VstInt32 opcode)
{
    switch (opcode)
    {
    case effEditOpen:
    case effEditClose:
    case effEditIdle:
    case effEditDraw:
    case effEditMouse:
    case effEditKeyDown:
    case effEditKeyUp:
    case effSetEditKnob:
    case effClose:
    case kOpcodePriveDessin:
    case kOpcodePriveSouris:
    case kOpcodePriveMolette: return true;
    default: return false;
    }
}

// Thread-local text buffer whose address the value and unit opcodes hand out.
thread_local char tTexteOpcode[CTeskVd::kTailleTexteCommun];
} // namespace

VstIntPtr CTeskVd::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (!mInitialise.load()) return 0;
    if (opcode == effProcessEvents) return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);

    std::unique_lock<std::recursive_mutex> verrouGui(CVerrouGui::Mutex(), std::defer_lock);
    if (AppelEditeur(opcode)) verrouGui.lock();
    CSection section(*this);
    AEffEditor* editeur = getEditor();
    if (opcode < 0)
    {
        switch (opcode)
        {
        case kOpcodePriveDessin:
            if (editeur) editeur->draw(static_cast<ERect*>(ptr));
            return 0;
        case kOpcodePriveSouris: return editeur ? editeur->mouse(index, static_cast<VstInt32>(value)) : 0;
        case kOpcodePriveMolette: return (editeur && editeur->onWheel(opt)) ? 1 : 0;
        case kOpcodePriveRestart:
            // The engine restarts at its next frame, on the audio thread.
            mAlgo.DemandeRestart();
            return 0;
        case kOpcodePriveDelai:
            if (ptr)
            {
                const float delai = mAlgo.GetDelay();
                std::memcpy(ptr, &delai, sizeof delai);
            }
            return 0;
        case kOpcodePriveTexteValeur:
        case kOpcodePriveTexteUnite:
            if (ptr)
            {
                const char* texte =
                    opcode == kOpcodePriveTexteValeur ? ConvertParamToValue(index, opt) : ParamToUnit(index);
                std::snprintf(tTexteOpcode, sizeof tTexteOpcode, "%s", texte ? texte : "");
                char* adresse = tTexteOpcode;
                std::memcpy(ptr, &adresse, sizeof adresse);
            }
            return 0;
        case kOpcodePriveIndexVst:
            return mEditeurInactif ? mEditeurInactif->GetIndexVST(index, static_cast<int>(opt)) : 0;
        case kOpcodePriveMotCle:
            if (ptr)
            {
                char motCle[kTailleTexteCommun];
                GetParamIdent(index, motCle);
                motCle[31] = 0;
                std::memcpy(ptr, motCle, std::strlen(motCle) + 1);
            }
            return 0;
        case kOpcodePriveIndexMotCle:
        {
            char motCle[kLongueurTexteHote + 1];
            return CopieTexteHote(ptr, motCle) ? GetIndexVST(motCle) : 0;
        }
        case kOpcodePriveCocoaMode:
            if (mEditeurInactif) mEditeurInactif->SetCocoaMode(static_cast<int>(opt));
            return 0;
        case kOpcodePriveChangementProgramme: mChangementProgramme.store(1); return 0;
        default: return 0;
        }
    }

    switch (opcode)
    {
    case effEditKeyDown:
        // A key the editor's own window already took counts once.
        if (mEditeurInactif && getEditor() == mEditeurInactif &&
            mEditeurInactif->ToucheDejaRecue(TeskVdEdit::kSourceHote, static_cast<int>(value)))
            return 1;
        return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    case effEditDraw:
        if (editeur) editeur->draw(static_cast<ERect*>(ptr));
        return 0;
    case effEditMouse: return editeur ? editeur->mouse(index, static_cast<VstInt32>(value)) : 0;
    case effCanDo:
    {
        char texte[kLongueurTexteHote + 1];
        return CopieTexteHote(ptr, texte) ? canDo(texte) : -1;
    }
    default: return AudioEffectX::dispatcher(opcode, index, value, ptr, opt);
    }
}

VstInt32 CTeskVd::canDo(char* texte)
{
    static const char* const kCapacites[] = {"NKSCallbacks", "receiveVstEvents", "receiveVstMidiEvent",
                                             "2in2out",      "1in1out",          "1in2out"};
    if (!texte) return -1;
    for (const char* capacite : kCapacites)
        if (std::strcmp(texte, capacite) == 0) return 1;
    return -1;
}

bool CTeskVd::getEffectName(char* texte)
{
    std::snprintf(texte, kVstMaxEffectNameLen, "%s", kNomEffet);
    return true;
}

bool CTeskVd::getVendorString(char* texte)
{
    std::snprintf(texte, kVstMaxVendorStrLen, "%s", kNomFabricant);
    return true;
}

bool CTeskVd::getProductString(char* texte)
{
    std::snprintf(texte, kVstMaxProductStrLen, "%s %s ", kNomFabricant, kNomEffet);
    return true;
}

bool CTeskVd::getOutputProperties(VstInt32 index, VstPinProperties* proprietes)
{
    if (!proprietes || index < 0 || index >= mModeSortie.load()) return false;
    std::snprintf(proprietes->label, kVstMaxLabelLen, "%s %1d", kNomEffet, index + 1);
    proprietes->flags = kVstPinIsActive;
    if (index < 2) proprietes->flags |= kVstPinIsStereo;
    return true;
}

void CTeskVd::getProgramName(char* texte)
{
    if (texte == nullptr) return;
    CSection section(*this);
    char nom[kTailleTexteCommun] = "";
    if (mGestionPreset) mGestionPreset->RetourneNomPresetCourant(nom);
    std::snprintf(texte, kVstMaxProgNameLen, "%s", nom);
}

bool CTeskVd::getProgramNameIndexed(VstInt32, VstInt32 index, char* texte)
{
    if (index >= 1) return false;
    getProgramName(texte);
    return true;
}

bool CTeskVd::setBypass(bool actif)
{
    setParameter(kACTIF_GENERAL, actif ? 0.0f : 1.0f);
    return true;
}

bool CTeskVd::sizeWindow(VstInt32 largeur, VstInt32 hauteur)
{
    return AudioEffectX::sizeWindow(largeur, hauteur);
}

namespace
{
bool HoteEst(AudioEffectX& effet, bool (AudioEffectX::*lecture)(char*), const char* nom, bool prefixe)
{
    char texte[kVstMaxVendorStrLen + 1] = {};
    (effet.*lecture)(texte);
    texte[kVstMaxVendorStrLen] = 0;
    if (prefixe) return texte[0] == 0 || std::strncmp(texte, nom, std::strlen(nom)) == 0;
    return std::strcmp(texte, nom) == 0;
}
} // namespace

bool CTeskVd::isRunningRTAS()
{
    return HoteEst(*this, &AudioEffectX::getHostVendorString, "ProTools", false);
}
bool CTeskVd::isRunningFL4()
{
    return HoteEst(*this, &AudioEffectX::getHostVendorString, "Image-Line", false);
}
bool CTeskVd::isRunningLogic()
{
    return HoteEst(*this, &AudioEffectX::getHostProductString, "Logic", true);
}

// --- NKS properties

bool CTeskVd::getVendorSpecificPropertyInfo(int propriete, std::uint64_t* taille, bool* reglable)
{
    switch (propriete)
    {
    case 12:
        *taille = 4;
        *reglable = false;
        return true;
    case 13:
        *taille = 4;
        *reglable = true;
        return true;
    case 28:
        *taille = mNksProprieteActive ? 1 : 0;
        *reglable = false;
        return true;
    case 32:
        *taille = 8;
        *reglable = true;
        return true;
    default: return false;
    }
}

bool CTeskVd::getVendorSpecificProperty(int propriete, void* ptr)
{
    if (!ptr) return false;
    switch (propriete)
    {
    case 12:
    {
        const std::uint32_t modes = 3;
        std::memcpy(ptr, &modes, sizeof modes);
        return true;
    }
    case 13:
    {
        const std::uint32_t valeur = 0;
        std::memcpy(ptr, &valeur, sizeof valeur);
        return true;
    }
    case 28: *static_cast<unsigned char*>(ptr) = 1; return true;
    case 32:
    {
        const std::uint64_t version = 1;
        std::memcpy(ptr, &version, sizeof version);
        return true;
    }
    default: return false;
    }
}

bool CTeskVd::setVendorSpecificProperty(int propriete, void* ptr, VstIntPtr taille)
{
    switch (propriete)
    {
    case 13: return ptr && taille == 4;
    case 32: return ptr && taille == 8;
    default: return false;
    }
}

VstIntPtr CTeskVd::vendorSpecific(VstInt32 index, VstIntPtr value, void* ptr, float)
{
    const VstInt32 demande = (static_cast<std::uint32_t>(index) >> 16) & 0xFFFF;
    const int propriete = index & 0xFFFF;
    switch (demande)
    {
    case kDemandeLecture: return getVendorSpecificProperty(propriete, ptr) ? 1 : 0;
    case kDemandeInformation:
    {
        stInfoProprieteNks info{0, false};
        if (!getVendorSpecificPropertyInfo(propriete, &info.taille, &info.reglable)) return 0;
        if (ptr) std::memcpy(ptr, &info, sizeof info);
        return 1;
    }
    case kDemandeEcriture: return setVendorSpecificProperty(propriete, ptr, value) ? 1 : 0;
    default: return 0;
    }
}
