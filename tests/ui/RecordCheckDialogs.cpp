/*
 * Checks that the room type, room and room rate dialogs refuse on OK whatever their store's check
 * would refuse. For each case the test checks the message shown, that the dialog stays open, that
 * no row is added, and that the focus is on the field at fault. Each case builds a fresh one-room
 * hotel and inserts a room type with an empty ID, which the room and rate dialogs then choose.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <functional>
#include <memory>

#include "SmallHotel.h"
#include "WidgetDriver.h"
#include "rooms/RoomEditForm.h"
#include "rooms/RoomRate.h"
#include "rooms/RoomRateEditForm.h"
#include "rooms/RoomTypeEditForm.h"

namespace {

// What the dialogs of one case edit; it outlives them.
struct TEdited {
    TRoomType type;
    TRoom room;
    TRoomRate rate;
    // Filled only by the rate case, as the room types offered in the rate dialog's combo.
    TRoomTypeList types;
};

// A dialog opened on a new record with a value typed that its store's check refuses.
using TOpen = std::function<std::unique_ptr<QDialog>(TSmallHotel&, TEdited&)>;

void ChooseType(QDialog& dialog, const QString& name) {
    auto* types = Find<QComboBox>(&dialog, QStringLiteral("cbbRoomType"));
    // If the name is missing, findText returns -1 and the assert below reports it.
    types->setCurrentIndex(types->findText(name));
    ASSERT_EQ(types->currentText(), name);
}

std::unique_ptr<QDialog> RoomTypeWithPersons(TSmallHotel& hotel, TEdited& edited,
                                             const QString& spin) {
    auto dialog = std::make_unique<TRoomTypeEditForm>(hotel.fm);
    dialog->Setup(edited.type);
    TypeInto(Find<QLineEdit>(dialog.get(), QStringLiteral("edtName")), QStringLiteral("Suite"));
    // 1000 is one above the 0 to 999 range that the expected messages name.
    Find<QSpinBox>(dialog.get(), spin)->setValue(1000);
    return dialog;
}

// OK runs the record's own check before anything is written: the store's words are shown, the
// dialog stays open with what was typed, nothing is written and the focus is on the field at
// fault. An old file may hold a room type without an ID, which no room or rate may point to.
TEST(RecordCheckDialogs, OKRefusesWhatTheStoreWouldRefuseAndFocusesTheField) {
    const QString oldType = QStringLiteral("Old Twin");
    const struct {
        const char* name;
        TOpen open;
        const char* table;
        QString message;
        const char* focused;
    } cases[] = {
        {"room type adults",
         [](TSmallHotel& hotel, TEdited& edited) {
             return RoomTypeWithPersons(hotel, edited, QStringLiteral("edtAdultNum"));
         },
         "RoomType", QStringLiteral("Adults must be from 0 to 999."), "edtAdultNum"},
        {"room type infants",
         [](TSmallHotel& hotel, TEdited& edited) {
             return RoomTypeWithPersons(hotel, edited, QStringLiteral("edtInfantNum"));
         },
         "RoomType", QStringLiteral("Infants must be from 0 to 999."), "edtInfantNum"},
        {"room of a type without ID",
         [&](TSmallHotel& hotel, TEdited& edited) -> std::unique_ptr<QDialog> {
             auto dialog = std::make_unique<TRoomEditForm>(hotel.fm);
             dialog->Setup(edited.room);
             TypeInto(Find<QLineEdit>(dialog.get(), QStringLiteral("edtName")),
                      QStringLiteral("301"));
             ChooseType(*dialog, oldType);
             return dialog;
         },
         "Room", QStringLiteral("Room type must not be empty."), "cbbRoomType"},
        {"rate of a type without ID",
         [&](TSmallHotel& hotel, TEdited& edited) -> std::unique_ptr<QDialog> {
             EXPECT_TRUE(hotel.fm.Rooms().SearchRoomTypes(edited.types, QString()));
             auto dialog = std::make_unique<TRoomRateEditForm>(hotel.fm);
             dialog->Setup(edited.rate, edited.types);
             TypeInto(Find<QLineEdit>(dialog.get(), QStringLiteral("edtName")),
                      QStringLiteral("Winter"));
             ChooseType(*dialog, oldType);
             return dialog;
         },
         "RoomRate", QStringLiteral("Room type must not be empty."), "cbbRoomType"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TSmallHotel hotel({QStringLiteral("101")});
        // The room type is inserted with an empty ID, as an older file may hold one.
        hotel.db.Scalar(QStringLiteral("Insert Into RoomType(ID, Name) Values ('', ?)"), {oldType});
        const QString count = QStringLiteral("Select Count(*) From %1").arg(c.table);
        // The row count before OK is compared afterwards to show that nothing was written.
        const int before = hotel.db.Scalar(count).toInt();
        TEdited edited;
        const std::unique_ptr<QDialog> dialog = c.open(hotel, edited);
        dialog->show();
        // The script accepts the message box that the refusal shows.
        TDialogScript script(TDialogScript::Accept);
        ClickButton(Find<QPushButton>(dialog.get(), QStringLiteral("btnOK")));
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(script.Messages(), QStringList({c.message}));
        EXPECT_EQ(hotel.db.Scalar(count).toInt(), before);
        ASSERT_NE(dialog->focusWidget(), nullptr);
        EXPECT_EQ(dialog->focusWidget()->objectName(), QLatin1String(c.focused));
        // Every edited record keeps an empty ID, another sign that none was saved.
        EXPECT_TRUE(edited.type.ID.isEmpty() && edited.room.ID.isEmpty() &&
                    edited.rate.ID.isEmpty());
    }
}

}  // namespace
