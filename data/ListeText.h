// Lists of texts as the data files store them inside one text: the comma
// form (items joined by ",", quoted when they hold a blank, a quote or a
// comma) and the text form (each item followed by CR LF).
#pragma once

#include <vector>

#include "platform/CodePage.h"

namespace data {

using platform::AnsiString;
using TListaTexte = std::vector<AnsiString>;

AnsiString ScrieFormaCuVirgule(const TListaTexte& items);
TListaTexte CitesteFormaCuVirgule(const AnsiString& text);

AnsiString ScrieFormaText(const TListaTexte& items);
// Splits at CR LF, a lone CR and a lone LF; a last item without a line break
// is an item too.
TListaTexte CitesteFormaText(const AnsiString& text);

}  // namespace data
