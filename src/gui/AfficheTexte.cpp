#include "gui/AfficheTexte.h"

#include "gui/InterfaceEffetVst.h"

#include <cstring>

using namespace VSTGUI;

namespace
{
// dst := a followed by b, cut to the buffer; null counts as empty.
void Compose(char (&dst)[CAfficheTexte::kTailleTexte], const char* a, const char* b)
{
    std::snprintf(dst, sizeof dst, "%s%s", a ? a : "", b ? b : "");
}
} // namespace

CAfficheTexte::CAfficheTexte(const CRect& taille, IControlListener*, int tag, CBitmap* fond, long style,
                             CInterfaceEffetVst* interface, CViewContainer* conteneur, const char* prefixe)
    : CWidgetVst(interface, conteneur, taille, fond, static_cast<int32_t>(style))
{
    Compose(this->prefixe, prefixe, nullptr);
    setTag(tag);
    const float v = interface->getParameter(tag);
    value = v == v ? v : 0.0f;
}

void CAfficheTexte::draw(CDrawContext* contexte)
{
    Compose(texteCompose, prefixe, interface->ParamToValue(getTag()));
    drawBack(contexte, nullptr);
    drawPlatformText(contexte, UTF8String(texteCompose));
}

void CAfficheTexte::MiseAJourComposant(int, float valeur)
{
    value = valeur == valeur ? valeur : 0.0f;
    setDirty(true);
    invalid();
}
