#include "gui/AEffGUIEditor.h"

#include "gui/BoucleX11.h"
#include "gui/CorrectionBoutonsX11.h"
#include "gui/InterfaceComposantGraphique.h"
#include "gui/PlateformeGui.h"
#include "gui/VerrouGui.h"
#include "platform/AffichageX11.h"
#include "platform/vst/AudioEffect.h"

#include <vstgui/lib/controls/ctextedit.h>
#include <vstgui/lib/events.h>
#include <vstgui/lib/platform/platform_x11.h>

using namespace VSTGUI;

namespace
{
using Verrou = std::lock_guard<std::recursive_mutex>;

constexpr VstInt32 kModifShift = 1 << 0;
constexpr VstInt32 kModifAlternate = 1 << 1;
constexpr VstInt32 kModifCommand = 1 << 2;
constexpr VstInt32 kModifControl = 1 << 3;

KeyboardEvent EvenementClavier(EventType type, VstInt32 caractere, VstInt32 touche, float modificateurs)
{
    KeyboardEvent e;
    e.type = type;
    e.character = caractere > 0 ? static_cast<char32_t>(caractere) : 0;
    // Our virtual key numbers and VSTGUI's VirtualKey run in the same order, from Back = 1 to Equals.
    if (touche > 0 && touche <= static_cast<VstInt32>(VirtualKey::Equals))
        e.virt = static_cast<VirtualKey>(touche);
    const VstInt32 bits = static_cast<VstInt32>(modificateurs);
    if (bits & kModifShift) e.modifiers.add(ModifierKey::Shift);
    if (bits & kModifAlternate) e.modifiers.add(ModifierKey::Alt);
    if (bits & kModifCommand) e.modifiers.add(ModifierKey::Super);
    if (bits & kModifControl) e.modifiers.add(ModifierKey::Control);
    return e;
}
} // namespace

AEffGUIEditor::AEffGUIEditor(AudioEffect* effet) : AEffEditor(effet)
{
    CPlateformeGui::Acquiert();
    if (effect) effect->setEditor(this);
}

AEffGUIEditor::~AEffGUIEditor()
{
    // The subclass has closed its own window by now; this only catches a frame it left.
    Verrou verrou(CVerrouGui::Mutex());
    fermetureForcee = true;
    AEffGUIEditor::close();
    if (effect) effect->forgetEditor(this);
    CPlateformeGui::Relache();
}

bool AEffGUIEditor::getRect(ERect** r)
{
    if (!r) return false;
    *r = &rect;
    return true;
}

bool AEffGUIEditor::SurFilGui() const
{
    return filGui.load() == std::this_thread::get_id();
}

bool AEffGUIEditor::open(void* ptr)
{
    Verrou verrou(CVerrouGui::Mutex());
    if (frame || !ptr) return false;
    auto* nouveau = new CFrame(CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top), this);
    if (!OuvreFrame(nouveau, ptr))
    {
        nouveau->forget();
        return false;
    }
    frame = nouveau;
    cachee = false;
    vue = false;
    systemWindow = ptr;
    filGui.store(std::this_thread::get_id());
    return true;
}

bool AEffGUIEditor::OuvreFrame(CFrame* nouveau, void* parent)
{
    if (!AffichageX11Joignable()) return false;
    X11::FrameConfig config;
    config.runLoop = CBoucleX11::Instance();
    if (!nouveau->open(parent, PlatformType::kX11EmbedWindowID, &config)) return false;
    nouveau->registerMouseObserver(&correctionBoutons);
    correctionInscrite = true;
    return true;
}

void AEffGUIEditor::FermeturePourFin()
{
    fermetureForcee = true;
    close();
}

void AEffGUIEditor::TermineEditionTexte()
{
    if (frame) frame->setFocusView(nullptr);
}

void AEffGUIEditor::close()
{
    Verrou verrou(CVerrouGui::Mutex());
    if (!frame || !(SurFilGui() || fermetureForcee)) return;
    TermineEditionTexte();
    CFrame* ancien = frame;
    frame = nullptr;
    if (correctionInscrite) ancien->unregisterMouseObserver(&correctionBoutons);
    correctionInscrite = false;
    ancien->close(); // releases the frame and every view in it
    systemWindow = nullptr;
    filGui.store(std::thread::id{});
}

void AEffGUIEditor::DelivreMisesAJour()
{
    if (!registre) return;
    fileValeurs.Delivre([this](int index, float valeur)
                        { registre->MiseAjourComposantGraphique(index, valeur); });
    fileTypes.Delivre([this](int index, float type)
                      { registre->ChangementTypeComposantGraphique(index, static_cast<long>(type)); });
    fileAffichages.Delivre([this](int index, float affiche)
                           { registre->AddRemoveComposant(index, static_cast<int>(affiche)); });
}

bool AEffGUIEditor::DirectSurFilGui(std::unique_lock<std::recursive_mutex>& verrou) const
{
    if (!SurFilGui() || !frame || !registre) return false;
    // Only tried: the caller may hold its instance's section, which must never wait for this lock.
    verrou = std::unique_lock<std::recursive_mutex>(CVerrouGui::Mutex(), std::try_to_lock);
    return verrou.owns_lock() && frame;
}

bool AEffGUIEditor::FenetreVisible()
{
    auto* x11 = frame ? dynamic_cast<X11::IX11Frame*>(frame->getPlatformFrame()) : nullptr;
    return !x11 || visibilite.Visible(x11->getX11WindowID());
}

void AEffGUIEditor::SuitVisibilite()
{
    // Only a window seen once counts as hidden: until its first map the window is still opening (and the
    // events a test sends to a window never mapped must still reach the views).
    const bool visible = FenetreVisible();
    vue = vue || visible;
    const bool cache = vue && !visible;
    if (cache == cachee) return;
    cachee = cache;
    frame->setAlphaValue(cache ? 0.0f : 1.0f);
    if (!cache) frame->invalid();
}

void AEffGUIEditor::idle()
{
    if (!frame || !SurFilGui()) return;
    Verrou verrou(CVerrouGui::Mutex());
    DelivreMisesAJour();
    SuitVisibilite();
    CBoucleX11::Instance()->Pompe();
    if (frame) frame->idle();
}

void AEffGUIEditor::DiffuseValeur(int index, float valeur)
{
    std::unique_lock<std::recursive_mutex> verrou;
    if (DirectSurFilGui(verrou))
        registre->MiseAjourComposantGraphique(index, valeur);
    else
        fileValeurs.Envoie(index, valeur);
}

// Looks and show flags are small integers: a float carries them exactly through the queue.
void AEffGUIEditor::DiffuseType(int index, long type)
{
    std::unique_lock<std::recursive_mutex> verrou;
    if (DirectSurFilGui(verrou))
        registre->ChangementTypeComposantGraphique(index, type);
    else
        fileTypes.Envoie(index, static_cast<float>(type));
}

void AEffGUIEditor::DiffuseAffichage(int index, int affiche)
{
    std::unique_lock<std::recursive_mutex> verrou;
    if (DirectSurFilGui(verrou))
        registre->AddRemoveComposant(index, affiche);
    else
        fileAffichages.Envoie(index, static_cast<float>(affiche));
}

bool AEffGUIEditor::Dispatch(Event& evenement)
{
    if (!frame || !SurFilGui()) return false;
    Verrou verrou(CVerrouGui::Mutex());
    frame->dispatchEvent(evenement);
    return static_cast<bool>(evenement.consumed);
}

bool AEffGUIEditor::onKeyDown(VstInt32 caractere, VstInt32 touche, float modificateurs)
{
    auto e = EvenementClavier(EventType::KeyDown, caractere, touche, modificateurs);
    return Dispatch(e);
}

bool AEffGUIEditor::onKeyUp(VstInt32 caractere, VstInt32 touche, float modificateurs)
{
    auto e = EvenementClavier(EventType::KeyUp, caractere, touche, modificateurs);
    return Dispatch(e);
}

bool AEffGUIEditor::onWheel(float distance)
{
    if (!frame || !SurFilGui()) return false;
    Verrou verrou(CVerrouGui::Mutex());
    MouseWheelEvent e;
    CPoint position;
    frame->getCurrentMouseLocation(position);
    e.mousePosition = position;
    e.deltaY = distance;
    return Dispatch(e);
}

bool AEffGUIEditor::setKnobMode(VstInt32 mode)
{
    if (frame && !SurFilGui()) return false;
    modeBouton = mode;
    return true;
}

void AEffGUIEditor::beginEdit(int32_t index)
{
    if (effect) effect->beginEdit(index);
}

void AEffGUIEditor::endEdit(int32_t index)
{
    if (effect) effect->endEdit(index);
}
