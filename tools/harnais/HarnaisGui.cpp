#include "harnais/HarnaisGui.h"

#include "gui/PlateformeGui.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vstgui/lib/coffscreencontext.h>
#include <vstgui/lib/cresourcedescription.h>
#include <vstgui/lib/platform/common/genericoptionmenu.h>
#include <vstgui/lib/platform/common/generictextedit.h>
#include <vstgui/lib/platform/iplatformbitmap.h>
#include <vstgui/lib/platform/iplatformfileselector.h>
#include <vstgui/lib/platform/iplatformfont.h>
#include <vstgui/lib/platform/iplatformgradient.h>
#include <vstgui/lib/platform/iplatformoptionmenu.h>
#include <vstgui/lib/platform/iplatformresourceinputstream.h>
#include <vstgui/lib/platform/iplatformstring.h>
#include <vstgui/lib/platform/iplatformtextedit.h>
#include <vstgui/lib/platform/iplatformtimer.h>
#include <vstgui/lib/platform/iplatformviewlayer.h>
#include <vstgui/lib/platform/linux/linuxfactory.h>
#include <vstgui/lib/platform/platformfactory.h>

using namespace VSTGUI;

namespace
{
struct Timer
{
    IPlatformTimerCallback* rappel;
    uint64_t periode;
    uint64_t prochain;
};
uint64_t gMaintenant = 0;
std::vector<Timer> gTimers;

class CTimerVirtuel : public IPlatformTimer
{
public:
    explicit CTimerVirtuel(IPlatformTimerCallback* rappel) : rappel(rappel) {}
    ~CTimerVirtuel() noexcept override { stop(); }
    bool start(uint32_t ms) override
    {
        stop();
        const uint64_t periode = std::max<uint32_t>(ms, 1);
        gTimers.push_back({rappel, periode, gMaintenant + periode});
        return true;
    }
    bool stop() override
    {
        const auto avant = gTimers.size();
        std::erase_if(gTimers, [this](const Timer& t) { return t.rappel == rappel; });
        return gTimers.size() != avant;
    }

private:
    IPlatformTimerCallback* rappel;
};

// Answers at once with the entry the test chose (-1: cancelled).
class CMenuScripte : public IPlatformOptionMenu
{
public:
    explicit CMenuScripte(int entree) : entree(entree) {}
    void popup(COptionMenu* menu, const Callback& rappel) override
    {
        rappel(menu, {entree >= 0 ? menu : nullptr, entree});
    }

private:
    int entree;
};

class CFrameHeadless : public IPlatformFrame
{
public:
    CFrameHeadless(IPlatformFrameCallback* rappel, const CRect& taille)
        : IPlatformFrame(rappel), taille(taille)
    {
    }

    std::vector<CRect> invalides;
    int choixMenu = Harnais::kMenuDessine;

    bool getGlobalPosition(CPoint& p) const override
    {
        p = {};
        return true;
    }
    bool setSize(const CRect& r) override
    {
        taille = r;
        return true;
    }
    bool getSize(CRect& r) const override
    {
        r = taille;
        return true;
    }
    bool getCurrentMousePosition(CPoint& p) const override
    {
        p = {};
        return true;
    }
    bool getCurrentMouseButtons(CButtonState& b) const override
    {
        b = 0;
        return true;
    }
    bool getCurrentModifiers(Modifiers& m) const override
    {
        m.clear();
        return true;
    }
    bool setMouseCursor(CCursorType) override { return true; }
    bool invalidRect(const CRect& r) override
    {
        invalides.push_back(r);
        return true;
    }
    bool scrollRect(const CRect&, const CPoint&) override { return false; }
    bool showTooltip(const CRect&, const char*) override { return false; }
    bool hideTooltip() override { return false; }
    void* getPlatformRepresentation() const override { return nullptr; }
    SharedPointer<IPlatformTextEdit> createPlatformTextEdit(IPlatformTextEditCallback* t) override
    {
        return makeOwned<GenericTextEdit>(t);
    }
    SharedPointer<IPlatformOptionMenu> createPlatformOptionMenu() override
    {
        if (choixMenu != Harnais::kMenuDessine) return makeOwned<CMenuScripte>(choixMenu);
        return makeOwned<GenericOptionMenu>(
            dynamic_cast<CFrame*>(frame), MouseEventButtonState(MouseButton::Left), GenericOptionMenuTheme());
    }
#if VSTGUI_OPENGL_SUPPORT
    SharedPointer<IPlatformOpenGLView> createPlatformOpenGLView() override
    {
        return nullptr;
    }
#endif
    SharedPointer<IPlatformViewLayer> createPlatformViewLayer(IPlatformViewLayerDelegate*,
                                                              IPlatformViewLayer*) override
    {
        return nullptr;
    }
#if VSTGUI_ENABLE_DEPRECATED_METHODS
    DragResult doDrag(IDataPackage*, const CPoint&, CBitmap*) override
    {
        return kDragError;
    }
#endif
    bool doDrag(const DragDescription&, const SharedPointer<IDragCallback>&) override
    {
        return false;
    }
    PlatformType getPlatformType() const override
    {
        return PlatformType::kDefaultNative;
    }
    void onFrameClosed() override {}
    Optional<UTF8String> convertCurrentKeyEventToText() override
    {
        return {};
    }
    bool setupGenericOptionMenu(bool, GenericOptionMenuTheme*) override
    {
        return true;
    }

private:
    CRect taille;
};

// Forwards to VSTGUI's Linux factory, but for headless frames and virtual timers.
class CFabriqueHeadless : public IPlatformFactory
{
public:
    CFabriqueHeadless() : proprietaire(new LinuxFactory(nullptr)), linux_(*proprietaire->asLinuxFactory()) {}

    uint64_t getTicks() const noexcept override { return gMaintenant; }
    PlatformFramePtr createFrame(IPlatformFrameCallback* f, const CRect& r, void* parent, PlatformType t,
                                 IPlatformFrameConfig* config) const noexcept override
    {
        if (dynamic_cast<Harnais::CConfigHeadless*>(config)) return makeOwned<CFrameHeadless>(f, r);
        return linux_.createFrame(f, r, parent, t, config);
    }
    PlatformFontPtr createFont(const UTF8String& n, const CCoord& s,
                               const int32_t& st) const noexcept override
    {
        return linux_.createFont(n, s, st);
    }
    bool getAllFontFamilies(const FontFamilyCallback& f) const noexcept override
    {
        return linux_.getAllFontFamilies(f);
    }
    PlatformBitmapPtr createBitmap(const CPoint& s) const noexcept override { return linux_.createBitmap(s); }
    PlatformBitmapPtr createBitmap(const CResourceDescription& d) const noexcept override
    {
        return linux_.createBitmap(d);
    }
    PlatformBitmapPtr createBitmapFromPath(UTF8StringPtr p) const noexcept override
    {
        return linux_.createBitmapFromPath(p);
    }
    PlatformBitmapPtr createBitmapFromMemory(const void* p, uint32_t n) const noexcept override
    {
        return linux_.createBitmapFromMemory(p, n);
    }
    PNGBitmapBuffer createBitmapMemoryPNGRepresentation(const PlatformBitmapPtr& b) const noexcept override
    {
        return linux_.createBitmapMemoryPNGRepresentation(b);
    }
    PlatformResourceInputStreamPtr
    createResourceInputStream(const CResourceDescription& d) const noexcept override
    {
        return linux_.createResourceInputStream(d);
    }
    PlatformStringPtr createString(UTF8StringPtr s) const noexcept override { return linux_.createString(s); }
    PlatformTimerPtr createTimer(IPlatformTimerCallback* rappel) const noexcept override
    {
        return makeOwned<CTimerVirtuel>(rappel);
    }
    bool setClipboard(const DataPackagePtr& d) const noexcept override { return linux_.setClipboard(d); }
    DataPackagePtr getClipboard() const noexcept override { return linux_.getClipboard(); }
    PlatformGradientPtr createGradient() const noexcept override { return linux_.createGradient(); }
    PlatformFileSelectorPtr createFileSelector(PlatformFileSelectorStyle s,
                                               IPlatformFrame* f) const noexcept override
    {
        return linux_.createFileSelector(s, f);
    }
    const IPlatformGraphicsDeviceFactory& getGraphicsDeviceFactory() const noexcept override
    {
        return linux_.getGraphicsDeviceFactory();
    }
    const LinuxFactory* asLinuxFactory() const noexcept override { return &linux_; }
    const MacFactory* asMacFactory() const noexcept override { return nullptr; }
    const Win32Factory* asWin32Factory() const noexcept override { return nullptr; }

private:
    std::unique_ptr<IPlatformFactory> proprietaire;
    const LinuxFactory& linux_;
};

std::unique_ptr<IPlatformFactory> CreeFabrique()
{
    return std::make_unique<CFabriqueHeadless>();
}

CFrameHeadless* Plateforme(CFrame* frame)
{
    return frame ? dynamic_cast<CFrameHeadless*>(frame->getPlatformFrame()) : nullptr;
}

template <typename Evenement>
void EnvoieSouris(CFrame* frame, CPoint point, MouseButton bouton, Modifiers modifs)
{
    Evenement e(point, MouseEventButtonState(bouton));
    e.modifiers = modifs;
    frame->dispatchEvent(e);
}
} // namespace

namespace Harnais
{
void Installe()
{
    CPlateformeGui::RemplaceFabrique(&CreeFabrique);
}

void Avance(uint64_t ms)
{
    const uint64_t fin = gMaintenant + ms;
    for (;;)
    {
        uint64_t echeance = fin + 1;
        for (const Timer& t : gTimers)
            echeance = std::min(echeance, t.prochain);
        if (echeance > fin) break;
        gMaintenant = echeance;
        // By index: a timer may start or stop timers while it fires.
        for (std::size_t i = 0; i < gTimers.size(); ++i)
            if (gTimers[i].prochain <= gMaintenant)
            {
                gTimers[i].prochain = gMaintenant + gTimers[i].periode;
                gTimers[i].rappel->fire();
            }
    }
    gMaintenant = fin;
}

uint64_t Maintenant()
{
    return gMaintenant;
}
std::size_t NbrTimers()
{
    return gTimers.size();
}

bool OuvreHeadless(CFrame* frame)
{
    static int jeton;
    CConfigHeadless config;
    if (!frame || !frame->open(&jeton, PlatformType::kDefaultNative, &config)) return false;
    frame->onActivate(true);
    return true;
}

std::vector<CRect> RectanglesInvalides(CFrame* frame, bool vider)
{
    auto* p = Plateforme(frame);
    if (!p) return {};
    auto resultat = p->invalides;
    if (vider) p->invalides.clear();
    return resultat;
}

void ChoixMenu(CFrame* frame, int entree)
{
    if (auto* p = Plateforme(frame)) p->choixMenu = entree;
}

SharedPointer<CBitmap> Dessine(CFrame* frame)
{
    const CPoint taille = frame->getViewSize().getSize();
    auto contexte = COffscreenContext::create(taille, 1.0);
    if (!contexte) return nullptr;
    contexte->beginDraw();
    frame->drawRect(contexte, frame->getViewSize());
    contexte->endDraw();
    return shared(contexte->getBitmap());
}

bool EcritPng(CBitmap* bitmap, const std::string& chemin)
{
    if (!bitmap || !bitmap->getPlatformBitmap()) return false;
    const auto png = getPlatformFactory().createBitmapMemoryPNGRepresentation(bitmap->getPlatformBitmap());
    if (png.empty()) return false;
    const std::string temporaire = chemin + ".tmp";
    FILE* f = std::fopen(temporaire.c_str(), "wb");
    if (!f) return false;
    const bool ecrit = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    const bool ferme = std::fclose(f) == 0;
    return ecrit && ferme && std::rename(temporaire.c_str(), chemin.c_str()) == 0;
}

CColor Pixel(CBitmap* bitmap, int x, int y)
{
    CColor c;
    if (auto acces = owned(CBitmapPixelAccess::create(bitmap)))
        if (acces->setPosition(static_cast<uint32_t>(x), static_cast<uint32_t>(y))) acces->getColor(c);
    return c;
}

void Presse(CFrame* frame, CPoint point, MouseButton bouton, Modifiers modifs)
{
    EnvoieSouris<MouseDownEvent>(frame, point, bouton, modifs);
}

void Deplace(CFrame* frame, CPoint point, MouseButton bouton, Modifiers modifs)
{
    EnvoieSouris<MouseMoveEvent>(frame, point, bouton, modifs);
}

void Relache(CFrame* frame, CPoint point, MouseButton bouton, Modifiers modifs)
{
    EnvoieSouris<MouseUpEvent>(frame, point, bouton, modifs);
}

void Glisse(CFrame* frame, CPoint de, CPoint a, int pas)
{
    Presse(frame, de);
    for (int i = 1; i <= pas; ++i)
        Deplace(frame, CPoint(de.x + (a.x - de.x) * i / pas, de.y + (a.y - de.y) * i / pas));
    Relache(frame, a);
}

bool Molette(CFrame* frame, CPoint point, double deltaY)
{
    MouseWheelEvent e;
    e.mousePosition = point;
    e.deltaY = deltaY;
    frame->dispatchEvent(e);
    return static_cast<bool>(e.consumed);
}

bool Touche(CFrame* frame, VirtualKey touche, char32_t caractere, Modifiers modifs)
{
    KeyboardEvent e;
    e.type = EventType::KeyDown;
    e.virt = touche;
    e.character = caractere;
    e.modifiers = modifs;
    frame->dispatchEvent(e);
    return static_cast<bool>(e.consumed);
}
} // namespace Harnais
