#pragma once
// A row of the account and address drop-down lists: a selection mark, the
// account text (truncated in the middle) and a delete button. Whether the mark
// and the button show is the owner's business.
#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"

namespace ax {

class AxAccountSearchCell : public axp::TableViewCell {
    Q_OBJECT
public:
    AxAccountSearchCell(axp::TableViewCellStyle style, const QString& reuseIdentifier);

    axp::Label* accountLabel() const { return accountLabel_; }
    axp::ImageView* selectedFlag() const { return selectedFlag_; }
    axp::Button* deleteBtn() const { return deleteBtn_; }
    bool isShowSelectedFlag() const { return isShowSelectedFlag_; }
    void setIsShowSelectedFlag(bool on) { isShowSelectedFlag_ = on; }
    void setAccount(const QString& account) { accountLabel_->setText(account); }
    // Places the mark, the text and the button for the new width; without the
    // mark the text spans the row in a smaller face.
    void setFrame(const axp::Rect& frame) override;

private:
    axp::Label* accountLabel_;
    axp::ImageView* selectedFlag_;
    axp::Button* deleteBtn_;
    bool isShowSelectedFlag_ = false;
};

} // namespace ax
