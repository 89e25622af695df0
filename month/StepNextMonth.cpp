/*
 * Builds the pages of the next-month wizard and fills them as the user moves forward. Each "next"
 * handler belongs to the page being left and prepares pages further on, so the handlers rely on
 * running in page order: the first stores the new month in luna_, which later ones read. The
 * calculations come from the rules functions; the window shows their results and keeps the ticks.
 * Raspunsuri turns the widgets and the stored results back into one answer record, and
 * AlegeLunaUrmatoare passes it on only when the wizard was finished.
 */
#include "month/StepNextMonth.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>
#include <cstdio>

#include "calculation/ImageColection.h"
#include "data/Configurare.h"
#include "platform/MessageSink.h"
#include "shell/Erori.h"

namespace month {

namespace {

// A page title drawn twice, the second copy one pixel left and three higher.
class TTitluUmbrit : public QWidget {
 public:
  explicit TTitluUmbrit(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
    QFont f = font();
    f.setPointSize(15);
    f.setBold(true);
    setFont(f);
    // Room for both copies: the lower one has its baseline 5 pixels under the ascent, so its
    // descent ends inside the 8 extra pixels. The height depends on the font alone, so SetText
    // need not change it.
    setMinimumHeight(QFontMetrics(f).height() + 8);
    setObjectName(QStringLiteral("Titlu"));
  }
  void SetText(const QString& t) {
    text_ = t;
    update();
  }
  QString TextStepNextMonth() const { return text_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int y = QFontMetrics(font()).ascent() + 5;
    // The grey copy is drawn first so that the blue one lies over it as a shadowed title.
    p.setPen(QColor(160, 160, 160));
    p.drawText(10, y, text_);
    p.setPen(QColor(0, 0, 128));
    p.drawText(9, y - 3, text_);
  }

 private:
  QString text_;
};

QLabel* TextStepNextMonth(const QString& t, QWidget* parent) {
  auto* l = new QLabel(t, parent);
  l->setWordWrap(true);
  return l;
}

}  // namespace

// Creates all pages, their widgets and their handlers; nothing is read from the statement until a
// handler runs. Indexes into Pagini start at 0, so Pagini[8] is the ninth page.
TStepNextMonth::TStepNextMonth(QWidget* Owner) : foundation::TKyWizardForm(Owner) {
  setObjectName(QStringLiteral("StepNextMonth"));
  setWindowTitle(QStringLiteral("Luna urmatoare ..."));
  resize(600, 440);
  new foundation::TWizardPageControl(this);
  for (int i = 0; i < 13; ++i) {
    auto* p = new foundation::TWizardPanel(this);
    p->setObjectName(QStringLiteral("Pagina%1").arg(i + 1));
    // Links the previous page to this one; Arata follows these links, and the last page gets none.
    if (i > 0) Pagini.back()->PaginaUrmatoare = p;
    Pagini.push_back(p);
  }
  Pagini.front()->PrimaPagina = true;
  // Arata's headless walk stops at this flag, before it would follow the link the last page does
  // not have.
  Pagini.back()->UltimaPagina = true;

  // Gives a page its layout, title and texts, and returns the layout so that the caller can add
  // lists or notes under them. A null title (QString()) means no title widget.
  auto pagina = [this](int i, const QString& titlu, const QStringList& texte) {
    auto* l = new QVBoxLayout(Pagini[static_cast<size_t>(i)]);
    if (!titlu.isNull()) l->addWidget(new TTitluUmbrit(titlu, Pagini[static_cast<size_t>(i)]));
    for (const QString& t : texte) l->addWidget(TextStepNextMonth(t, Pagini[static_cast<size_t>(i)]));
    return l;
  };
  // The stretch of 1 lets the list take the height the texts leave free; the object name makes it
  // findable by name.
  auto lista = [this](QVBoxLayout* l, int i, const char* nume) {
    auto* w = new QListWidget(Pagini[static_cast<size_t>(i)]);
    w->setObjectName(QLatin1String(nume));
    l->addWidget(w, 1);
    return w;
  };

  QVBoxLayout* l = pagina(0, QString(),
                          {QStringLiteral("Acest vrăjitor automatizează procesul de trecere de la o lună la alta"),
                           QStringLiteral("Pentru a începe apăsaţi butonul \"Înainte\"")});
  l->addStretch();
  l = pagina(1, QString(), {});
  TextLuna = TextStepNextMonth(QString(), Pagini[1]);
  TextLuna->setObjectName(QStringLiteral("TextLuna"));
  l->addWidget(TextLuna);
  TextReducere = TextStepNextMonth(QString(), Pagini[1]);
  TextReducere->setObjectName(QStringLiteral("TextReducere"));
  // The reduction line and its box stay hidden until the first page's handler finds a reduction to
  // offer.
  TextReducere->setVisible(false);
  l->addWidget(TextReducere);
  BifaReducere = new QCheckBox(Pagini[1]);
  BifaReducere->setObjectName(QStringLiteral("BifaReducere"));
  BifaReducere->setVisible(false);
  l->addWidget(BifaReducere);
  l->addStretch();
  l = pagina(2, QStringLiteral("Concedii medicale"),
             {QStringLiteral("Următorii angajaţi figurează în statul de plată cu concedii medicale."),
              QStringLiteral("Bifaţi persoanele la care concediul medical trebuie eliminat")});
  CheckListBox1 = lista(l, 2, "CheckListBox1");
  l = pagina(3, QStringLiteral("Concedii de odihnă"),
             {QStringLiteral("Următorii angajaţi figurează în statul de plată cu concedii de odihnă."),
              QStringLiteral("Bifaţi persoanele la care concediul de odihnă trebuie eliminat")});
  CheckListBox2 = lista(l, 3, "CheckListBox2");
  l = pagina(4, QStringLiteral("Prime anuale"),
             {QStringLiteral("Următorii angajaţi figurează în statul de plată cu prime anuale."),
              QStringLiteral("Bifaţi persoanele la care primele trebuie anulate")});
  CheckListBox3 = lista(l, 4, "CheckListBox3");
  l = pagina(5, QStringLiteral("Diferenţe"),
             {QStringLiteral("Următorii angajaţi figurează în statul de plată cu DIFERENŢE"),
              QStringLiteral("Bifaţi persoanele la care diferenţele trebuie eliminate")});
  CheckListBox4 = lista(l, 5, "CheckListBox4");
  l = pagina(6, QStringLiteral("Procente la sporuri"),
             {QStringLiteral("Următorii angajaţi schimbă procentul la unul sau mai multe sporuri"),
              QStringLiteral("începând cu luna aceasta:")});
  ListBox1 = lista(l, 6, "ListBox1");
  l = pagina(7, QStringLiteral("Procentul pentru sporul de vechime"),
             {QStringLiteral("Următorii angajaţi schimbă procentul la sporul de vechime"),
              QStringLiteral("începând cu luna aceasta:")});
  ListBox2 = lista(l, 7, "ListBox2");
  l = pagina(8, QStringLiteral("Salarul de încadrare"),
             {QStringLiteral("Următorii angajaţi schimbă salarul de încadrare "),
              QStringLiteral("începând cu luna aceasta:")});
  ListBox3 = lista(l, 8, "ListBox3");
  NotaSalarii = TextStepNextMonth(QString(), Pagini[8]);
  NotaSalarii->setObjectName(QStringLiteral("NotaSalarii"));
  NotaSalarii->setWordWrap(true);
  NotaSalarii->setVisible(false);
  l->addWidget(NotaSalarii);
  // Built by hand instead of through the pagina helper, because this title contains the new
  // month's working days and the handler needs the pointer to set it later.
  auto* titlu10 = new TTitluUmbrit(QString(), Pagini[9]);
  l = new QVBoxLayout(Pagini[9]);
  l->addWidget(titlu10);
  for (const QString& t :
       {QStringLiteral("Următorii angajaţi au mai puţine zile lucrate (cu concediile) decât zilele lucrătoare ale "
                       "lunii, fără ca data angajării sau a încetării contractului să explice diferenţa."),
        QStringLiteral("Zilele lor lucrate nu vor fi actualizate automat: actualizaţi-le manual în luna următoare.")})
    l->addWidget(TextStepNextMonth(t, Pagini[9]));
  ListBox4 = lista(l, 9, "ListBox4");
  // A hidden label with the same text as the painted title, whose class is local to this file; the
  // public member makes the text readable from outside. It is in no layout.
  TitluPagina10 = TextStepNextMonth(QString(), Pagini[9]);
  TitluPagina10->setVisible(false);
  l = pagina(10, QStringLiteral("Avansuri"),
             {QStringLiteral("Următorii angajaţi figurează în statul de plată cu avansuri, pe care luna următoare "
                             "le preia dacă nu sunt eliminate."),
              QStringLiteral("Bifaţi persoanele la care avansul trebuie eliminat")});
  CheckListBox5 = lista(l, 10, "CheckListBox5");
  l = pagina(11, QStringLiteral("Sume preluate în luna următoare"),
             {QStringLiteral("Următoarele sume, ore şi zile ale lunii care se închide sunt preluate ca atare în luna "
                             "următoare dacă nu sunt eliminate."),
              QStringLiteral("Bifaţi-le pe cele care trebuie eliminate în luna următoare (luna care se închide şi "
                             "arhiva ei le păstrează).")});
  CheckListBox6 = lista(l, 11, "CheckListBox6");
  FaraSumePurtate =
      TextStepNextMonth(QStringLiteral("Luna nu are alte sume care să fie preluate în luna următoare."), Pagini[11]);
  FaraSumePurtate->setObjectName(QStringLiteral("FaraSumePurtate"));
  FaraSumePurtate->setVisible(false);
  l->addWidget(FaraSumePurtate);
  l = pagina(12, QString(), {QStringLiteral("Apăsaţi butonul Finalizează pentru a finaliza")});
  l->addStretch();

  // The "next" events: each recomputes its lists from scratch.
  Pagini[0]->OnPaginaUrmatoare = [this, titlu10](QObject*) {
    // Must come first: it raises when the new month cannot be stored, and the assignment then does
    // not happen. The reduction below and the handlers of later pages use this month.
    luna_ = CalculeazaLunaNoua(calculation::StatDePlataCurent());
    TextLuna->setText(luna_.TextPagina2);
    TitluPagina10->setText(luna_.TitluPagina10);
    titlu10->SetText(luna_.TitluPagina10);
    reducere_ = ReducereaLunii(calculation::StatDePlataCurent(), luna_.Luna, luna_.An);
    TextReducere->setText(reducere_.Text);
    TextReducere->setVisible(reducere_.Exista);
    BifaReducere->setText(reducere_.TextBifa);
    // Put back to the proposed answer each time the first page is left, so a tick changed earlier
    // is not kept after going back to the start.
    BifaReducere->setChecked(reducere_.Implicit);
    BifaReducere->setVisible(reducere_.Exista);
  };
  // Fills six lists in one go, those of pages 3 to 6 and also the advances and carried sums of
  // pages 11 and 12. Leaving page 2 again resets all their ticks to the proposals.
  Pagini[1]->OnPaginaUrmatoare = [this](QObject*) {
    TRaspunsuriLunaUrmatoare r;
    UmpleListeleBifate(calculation::StatDePlataCurent(), r);
    Umple(CheckListBox1, r.Medicale);
    Umple(CheckListBox2, r.Odihna);
    Umple(CheckListBox3, r.Prime);
    Umple(CheckListBox4, r.Diferente);
    Umple(CheckListBox5, r.Avansuri);
    // Kept beside the widget because the items hold only text and tick. Items are added in the
    // order of Intrari, and Raspunsuri pairs the two by index, so the list must not be sorted or
    // filtered.
    purtate_ = r.Purtate;
    CheckListBox6->clear();
    for (const TSumaPurtata& p : purtate_.Intrari) {
      auto* it = new QListWidgetItem(p.Text, CheckListBox6);
      it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
      it->setCheckState(p.Eliminat ? Qt::Checked : Qt::Unchecked);
    }
    // Either the list or the sentence saying there is nothing to carry is visible, not both.
    FaraSumePurtate->setVisible(purtate_.Intrari.empty());
    CheckListBox6->setVisible(!purtate_.Intrari.empty());
  };
  Pagini[5]->OnPaginaUrmatoare = [this](QObject*) {
    Umple(ListBox1, ProcenteSporuri(calculation::StatDePlataCurent(), luna_.Luna, luna_.An));
  };
  Pagini[6]->OnPaginaUrmatoare = [this](QObject*) {
    Umple(ListBox2, ProcenteVechime(calculation::StatDePlataCurent(), luna_.Luna, luna_.An));
  };
  Pagini[7]->OnPaginaUrmatoare = [this](QObject*) {
    calculation::TImageColection& stat = calculation::StatDePlataCurent();
    const QStringList salarii = SalariiIncadrare(stat, luna_.Luna, luna_.An);
    Umple(ListBox3, salarii);
    // Without a configuration the flag counts as not set.
    const bool nuAplic = stat.Configurare() && stat.Configurare()->Inregistrare()->GetNuAplicOrdinul42din20101();
    const QString nota = NotaSalariiLa0(salarii, luna_.Luna, luna_.An, nuAplic);
    NotaSalarii->setText(nota);
    // An empty note means no salary falls to 0, or that the order does not apply to the new year,
    // and the label disappears.
    NotaSalarii->setVisible(!nota.isEmpty());
  };
  Pagini[8]->OnPaginaUrmatoare = [this](QObject*) {
    // The answers are passed as they stand at this moment, though ZileInsuficiente does not read
    // them.
    Umple(ListBox4, ZileInsuficiente(calculation::StatDePlataCurent(), Raspunsuri()));
  };
}

void TStepNextMonth::Umple(QListWidget* Lista, const TListaBifata& Intrari) {
  Lista->clear();
  for (size_t i = 0; i < Intrari.Intrari.size(); ++i) {
    const auto& [nume, bifat] = Intrari.Intrari[i];
    // The name is the answer; the amounts, when the list has them, are shown beside it.
    QString text = platform::FromAnsi(nume);
    // Detalii is either parallel to Intrari or empty. A line then reads, for example, "name: avans
    // 300 lei", or just the name.
    if (i < Intrari.Detalii.size()) text += QStringLiteral(": ") + Intrari.Detalii[i];
    auto* it = new QListWidgetItem(text, Lista);
    // The name's original bytes travel with the item, so Raspunsuri returns exactly the name it
    // was given, without the amounts or a conversion back from the shown text.
    it->setData(Qt::UserRole, QVariant::fromValue(QByteArray::fromStdString(nume)));
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(bifat ? Qt::Checked : Qt::Unchecked);
  }
}

void TStepNextMonth::Umple(QListWidget* Lista, const QStringList& Linii) {
  Lista->clear();
  Lista->addItems(Linii);
}

// Collects the answers without changing the window. Names come from the items' stored bytes and
// the ticks from their check state; Detalii stays empty, being for display only. Called before the
// handlers have run, it gives empty lists and the initial month values.
TRaspunsuriLunaUrmatoare TStepNextMonth::Raspunsuri() const {
  TRaspunsuriLunaUrmatoare r;
  r.An = luna_.An;
  r.Luna = luna_.Luna;
  r.Zile = luna_.Zile;
  auto citeste = [](QListWidget* w, TListaBifata& l) {
    for (int i = 0; i < w->count(); ++i)
      l.Intrari.push_back({w->item(i)->data(Qt::UserRole).toByteArray().toStdString(),
                           w->item(i)->checkState() == Qt::Checked});
  };
  citeste(CheckListBox1, r.Medicale);
  citeste(CheckListBox2, r.Odihna);
  citeste(CheckListBox3, r.Prime);
  citeste(CheckListBox4, r.Diferente);
  citeste(CheckListBox5, r.Avansuri);
  r.Purtate = purtate_;
  // Starts from the stored sums and takes over just the ticks, by position; the double bound keeps
  // the index inside both the sums and the list.
  for (size_t i = 0; i < r.Purtate.Intrari.size() && static_cast<int>(i) < CheckListBox6->count(); ++i)
    r.Purtate.Intrari[i].Eliminat = CheckListBox6->item(static_cast<int>(i))->checkState() == Qt::Checked;
  // A hidden box still has a state, so it counts only when a reduction was offered. Without a
  // ticked box the percent is 0.
  r.MutaReducerea = reducere_.Exista && BifaReducere->isChecked();
  r.ProcentReducere = r.MutaReducerea ? reducere_.ProcentNou : 0;
  return r;
}

int TStepNextMonth::Arata() {
  if (!platform::IsHeadless()) return ShowModal();
  std::fprintf(stderr, "WIN|%s\n", windowTitle().toUtf8().constData());
  std::fflush(stderr);
  // Headless the wizard walks forward with its defaults; an event's error is
  // shown and cancels.
  PageControl()->setCurrentWidget(Pagini.front());
  // Does what the user's "next" button would: runs the handler, then moves on. The order matters
  // because each page's contents must exist before it is current. The last page's handler is not
  // run.
  try {
    while (PaginaActiva() && !PaginaActiva()->UltimaPagina) {
      foundation::TWizardPanel* p = PaginaActiva();
      if (p->OnPaginaUrmatoare) p->OnPaginaUrmatoare(p);
      PageControl()->setCurrentWidget(p->PaginaUrmatoare);
    }
  } catch (const std::exception& e) {
    shell::ArataExceptia(e);
    // An error ends the walk as a cancel, so AlegeLunaUrmatoare returns false and month closing
    // gets no half-filled answers.
    return foundation::kRezultatRenuntare;
  }
  return foundation::kRezultatFinalizare;
}

bool AlegeLunaUrmatoare(QWidget* Owner, TRaspunsuriLunaUrmatoare& R) {
  TStepNextMonth w(Owner);
  if (w.Arata() != foundation::kRezultatFinalizare) return false;
  // Read while the wizard still exists, since the ticks live in its widgets. On a cancel R keeps
  // whatever the caller had in it.
  R = w.Raspunsuri();
  return true;
}

}  // namespace month

#include "moc_StepNextMonth.cpp"
