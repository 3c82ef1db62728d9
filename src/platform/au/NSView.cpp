#include "platform/au/NSView.h"

#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>

namespace
{
// X sizes are 16-bit and at least 1.
constexpr double kCoteMaxX = 16384.0;

std::uint16_t CoteX(double cote)
{
    return static_cast<std::uint16_t>(std::clamp(cote, 1.0, kCoteMaxX));
}
} // namespace

NSView::NSView(const NSRect& cadre) : mCadre(cadre)
{
    int ecran = 0;
    mConnexion = xcb_connect(nullptr, &ecran);
    if (xcb_connection_has_error(mConnexion))
    {
        xcb_disconnect(mConnexion);
        mConnexion = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(mConnexion));
    for (int i = 0; i < ecran && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) return;
    mRacine = it.data->root;
    mFenetre = xcb_generate_id(mConnexion);
    xcb_create_window(mConnexion, XCB_COPY_FROM_PARENT, mFenetre, mRacine, 0, 0, CoteX(cadre.size.width),
                      CoteX(cadre.size.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, it.data->root_visual, 0,
                      nullptr);
    xcb_flush(mConnexion);
}

NSView::~NSView()
{
    if (!mConnexion) return;
    if (mFenetre) xcb_destroy_window(mConnexion, mFenetre);
    xcb_flush(mConnexion);
    xcb_disconnect(mConnexion);
}

void NSView::viewWillMoveToWindow(const stFenetreHote*) {}

void NSView::viewWillMoveToSuperview(const stFenetreHote*) {}

void NSView::AjouteDans(const stFenetreHote& fenetre)
{
    viewWillMoveToWindow(&fenetre);
    viewWillMoveToSuperview(&fenetre);
    Reparente(fenetre.xid, true);
}

void NSView::Retire()
{
    viewWillMoveToWindow(nullptr);
    viewWillMoveToSuperview(nullptr);
    Reparente(mRacine, false);
}

void NSView::Reparente(std::uint32_t parent, bool visible)
{
    if (!mFenetre || !parent) return;
    if (!visible) xcb_unmap_window(mConnexion, mFenetre);
    xcb_reparent_window(mConnexion, mFenetre, parent, 0, 0);
    if (visible) xcb_map_window(mConnexion, mFenetre);
    xcb_flush(mConnexion);
}

void NSView::setFrame(const NSRect& cadre)
{
    mCadre = cadre;
    if (!mFenetre) return;
    const std::uint32_t valeurs[] = {CoteX(cadre.size.width), CoteX(cadre.size.height)};
    xcb_configure_window(mConnexion, mFenetre, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, valeurs);
    xcb_flush(mConnexion);
}

bool NSView::DerniereSousVue(NSRect& cadre) const
{
    if (!mFenetre) return false;
    xcb_query_tree_reply_t* arbre =
        xcb_query_tree_reply(mConnexion, xcb_query_tree(mConnexion, mFenetre), nullptr);
    if (!arbre) return false;
    const int nombre = xcb_query_tree_children_length(arbre);
    const xcb_window_t derniere = nombre > 0 ? xcb_query_tree_children(arbre)[nombre - 1] : 0;
    std::free(arbre);
    if (!derniere) return false;
    xcb_get_geometry_reply_t* g =
        xcb_get_geometry_reply(mConnexion, xcb_get_geometry(mConnexion, derniere), nullptr);
    if (!g) return false;
    cadre = {static_cast<double>(g->x),
             static_cast<double>(g->y),
             {static_cast<double>(g->width), static_cast<double>(g->height)}};
    std::free(g);
    return true;
}

void NSView::RetireSousVues()
{
    if (!mFenetre) return;
    xcb_query_tree_reply_t* arbre =
        xcb_query_tree_reply(mConnexion, xcb_query_tree(mConnexion, mFenetre), nullptr);
    if (!arbre) return;
    const xcb_window_t* enfants = xcb_query_tree_children(arbre);
    for (int i = 0; i < xcb_query_tree_children_length(arbre); ++i)
    {
        xcb_unmap_window(mConnexion, enfants[i]);
        xcb_reparent_window(mConnexion, enfants[i], mRacine, 0, 0);
    }
    std::free(arbre);
    xcb_flush(mConnexion);
}
