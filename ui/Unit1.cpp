/*
 * Builds the main window and turns a press of the button into one calculation. The constructor
 * first creates the controls and copies their pointers into the public members, because the paste
 * router and the answer check are then handed those pointers. A press carries the six texts to
 * RunCalculation as UTF-8; a result goes into the answer box and on to the answer check, and any
 * other outcome goes into an error box.
 */
#include "ui/Unit1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "calc/run_calculation.h"
#include "ui/answer_check.h"
#include "ui/application.h"
#include "ui/form_design.h"
#include "ui/image.h"
#include "ui/message_box.h"
#include "ui/paste_router.h"
#include "ui/session/session_launcher.h"
#include "ui_Unit1.h"

namespace tsubasami {
namespace {

// A text wider than the box shows its start; the rest is reached by moving the caret.
void SetTextShowingStart(QLineEdit& edit, const QString& text) {
  // setText leaves the caret at the end, which would scroll a long text to its tail, so the caret
  // is moved afterwards.
  edit.setText(text);
  edit.setCursorPosition(0);
}

}  // namespace

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* Owner) : TForm(kForm1Design, Owner), settings_(std::make_unique<Ui::TForm1>()) {
  settings_->setupUi(this);
  const Ui::TForm1& s = *settings_;
  Label1 = s.Label1, Label2 = s.Label2, Label3 = s.Label3;
  Label4 = s.Label4, Label5 = s.Label5, Label6 = s.Label6;
  L1Edit = s.L1Edit, L2Edit = s.L2Edit, T1Edit = s.T1Edit;
  T2Edit = s.T2Edit, P1Edit = s.P1Edit, P2Edit = s.P2Edit;
  CalcButton = s.CalcButton, Label7 = s.Label7, AnsEdit = s.AnsEdit, Image1 = s.Image1;
  ApplyDesign(kForm1Design);
  KeepStartInView(*AnsEdit);
  new TPasteRouter({L1Edit, L2Edit, T1Edit, T2Edit, P1Edit, P2Edit}, {AnsEdit}, CalcButton, this);
  // Takes this window as its QObject parent, so Qt deletes it with the window and the raw pointer
  // needs no delete here.
  answerCheck_ = new TAnswerCheck(*this, *AnsEdit);
  sessionLauncher_ = new TSessionLauncher(*this);
  answerCheck_->AddMenuAction(sessionLauncher_->MenuAction());
  connect(CalcButton, &QPushButton::clicked, this,
          [this] { TApplication::Instance()->RunHandler([this] { CalcButtonClick(CalcButton); }); });
}

// Defined here, where ui_Unit1.h makes Ui::TForm1 complete; the header only declares that class,
// and unique_ptr cannot delete an incomplete type.
TForm1::~TForm1() = default;

void TForm1::CalcButtonClick(QObject* /*Sender*/) {
  const std::string l1 = L1Edit->text().toStdString();
  const std::string l2 = L2Edit->text().toStdString();
  const std::string t1 = T1Edit->text().toStdString();
  const std::string t2 = T2Edit->text().toStdString();
  const std::string p1 = P1Edit->text().toStdString();
  const std::string p2 = P2Edit->text().toStdString();
  const TCalcReply reply = RunCalculation(TCalcTexts{l1, l2, t1, t2, p1, p2});
  if (reply.outcome == coResult) {
    SetTextShowingStart(*AnsEdit, QString::fromStdString(reply.text));
    answerCheck_->Answered(reply.conversion.values, QString::fromStdString(reply.text));
    return;
  }
  // The early return above keeps failures apart: the old answer stays in its box, and the tooltip
  // and check made for it still match.
  TApplication::Instance()->MessageBox(QString::fromStdString(reply.text), QString::fromStdString(reply.caption),
                                       mbOk | mbIconError);
}

}  // namespace tsubasami
