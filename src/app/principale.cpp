#include "app/principale.h"

#include "app/controls.h"
#include "app/design.h"
#include "app/errorbox.h"
#include "app/combobox.h"
#include "app/jpegimage.h"
#include "app/speakerswitch.h"
#include "language/language.h"
#include "speech/espeakspeaker.h"

#include <QCheckBox>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>

TPrincipale::TPrincipale(const QString &programFolder, QWidget *parent)
    : TPrincipale(FilePath::fromText(programFolder), parent)
{
}

TPrincipale::TPrincipale(const FilePath &programFolder, QWidget *parent)
    : QWidget(parent), m_requestedFolder(programFolder), m_scaler(Design::kBoardSize),
      m_speaker(std::make_unique<EspeakSpeaker>())
{
    setObjectName(QStringLiteral("Principale"));
    setWindowTitle(kCaption);
    QFont font(QString::fromLatin1(Design::kFontFamily));
    font.setPixelSize(Design::pixelsForPoints(Design::kBoardFontPoints));
    setFont(font);
    // Restored bounds: the frame at 40, 17 around a client area of the board's design size.
    move(Design::kWindowBounds.topLeft());
    resize(Design::kBoardSize);

    // Language files name the window first; the application's windows are widgets.
    PropertyPath::setWindowList([] {
        QObjectList windows;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows << w;
        return windows;
    });
    createControls();
    bindEvents();
    ErrorBox::guard([this] { FormCreate(); });
}

TPrincipale::~TPrincipale() = default;

template<typename T> T *TPrincipale::own(T *component)
{
    m_components.append(component);
    return component;
}

void TPrincipale::createControls()
{
    PannelloPrincipale = new TPanel(this);
    PannelloPrincipale->setObjectName(QStringLiteral("PannelloPrincipale"));
    PannelloPrincipale->setColor(Design::kBoardColor);
    PannelloPrincipale->setGeometry(QRect(QPoint(0, 0), Design::kBoardSize));
    own(PannelloPrincipale);

    for (const Design::Control &d : Design::controls()) {
        QWidget *parent = d.parent.isEmpty() ? static_cast<QWidget *>(PannelloPrincipale)
                                              : findChild<QWidget *>(d.parent);
        QWidget *w = nullptr;
        switch (d.kind) {
        case Design::Kind::Shape: {
            auto *shape = new TShape(parent);
            shape->setColor(d.color);
            w = shape;
            break;
        }
        case Design::Kind::Panel: {
            auto *panel = new TPanel(parent);
            panel->setColor(d.color);
            panel->setCaption(d.caption);
            panel->setAlignment(d.leftAligned ? Qt::AlignLeft : Qt::AlignHCenter);
            w = panel;
            break;
        }
        case Design::Kind::Picture:
            w = Immagine = new TJPEGImage(parent);
            break;
        case Design::Kind::Memo:
            w = Memo1 = new QPlainTextEdit(parent);
            Memo1->setPlainText(QString());
            break;
        case Design::Kind::ComboBox:
            w = SceltaLingua = new TRzComboBox(parent);
            SceltaLingua->setEditText(d.caption);
            break;
        case Design::Kind::CheckBox:
            w = MaiuscoloMinuscolo = new QCheckBox(d.caption, parent);
            MaiuscoloMinuscolo->setChecked(true);
            break;
        }
        w->setObjectName(d.name);
        w->setGeometry(d.rect);
        if (d.color.isValid() && d.kind != Design::Kind::Panel && d.kind != Design::Kind::Shape) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Window, d.color);
            pal.setColor(QPalette::Base, d.color);
            pal.setColor(QPalette::Button, d.color);
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
        if (d.fontColor.isValid()) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Text, d.fontColor);
            pal.setColor(QPalette::WindowText, d.fontColor);
            pal.setColor(QPalette::ButtonText, d.fontColor);
            w->setPalette(pal);
        }
        if (d.fontPoints > 0) {
            QFont f = font();
            f.setPixelSize(Design::pixelsForPoints(d.fontPoints));
            f.setBold(d.bold);
            w->setFont(f);
        }
        w->setEnabled(d.enabled);
        w->setVisible(d.visible);
        own(w);

        if (auto *panel = qobject_cast<TPanel *>(w)) {
            if (d.name == QLatin1String("ImmagineContenitore"))
                ImmagineContenitore = panel;
            else if (d.name == QLatin1String("Esci"))
                Esci = panel;
            else if (d.name.startsWith(QLatin1String("Panel")))
                m_panels.at(d.name.mid(5).toInt()) = panel;
        } else if (auto *shape = qobject_cast<TShape *>(w)) {
            (d.name.endsWith(u'1') ? RichiamaLingua1 : d.name.endsWith(u'2') ? RichiamaLingua2
                                                                              : RichiamaLingua3) = shape;
        }

        if (d.parent.isEmpty())
            m_scaler.add(w, d.rect, d.fontPoints, d.clientInset);
        else
            m_scaler.addFill(w);
    }

    // Above the board, not on it: the board holds the design's controls alone.
    Altoparlante = new TSpeakerSwitch(this);
    Altoparlante->setObjectName(QStringLiteral("Altoparlante"));
    Altoparlante->setGeometry(TSpeakerSwitch::kDesignRect);
    m_scaler.add(Altoparlante, TSpeakerSwitch::kDesignRect, 0);

    Language1 = own(new TLanguage(this));
    Language1->setObjectName(QStringLiteral("Language1"));
    Language1->Properties = Design::translatableProperties();
}

void TPrincipale::bindEvents()
{
    on(Esci, &TPanel::clicked, [this] { Panel36Click(); });
    bindBoard();
    bindLanguage();
}

void TPrincipale::FormCreate()
{
    PannelloPrincipale->setGeometry(rect());
    m_programFolder = m_requestedFolder.isEmpty() ? executableFolder() : m_requestedFolder;
    if (!m_programFolder.native.endsWith('/'))
        m_programFolder = m_programFolder + "/";
    Memo1->clear();
    m_catalogue.fill(m_programFolder);
}

void TPrincipale::FormResize()
{
    PannelloPrincipale->setGeometry(rect());
    m_scaler.layout(PannelloPrincipale);
}

void TPrincipale::Panel36Click()
{
    close();
}

void TPrincipale::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ErrorBox::guard([this] { FormResize(); });
}
