#pragma once

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <type_traits>

#include "common/DialogBase.h"

// A group box with a grid of label, field and an optional "..." button per row.
class TGroupBuilder {
public:
    TGroupBuilder(QWidget* parent, const char* name) : m_group(Named<QGroupBox>(parent, name)) {
        m_grid = new QGridLayout(m_group);
        m_grid->setColumnStretch(1, 1);
    }

    QGroupBox* Group() const { return m_group; }
    QGridLayout* Grid() const { return m_grid; }

    // A widget across the whole width, on a row of its own.
    void Wide(QWidget* widget) { m_grid->addWidget(widget, m_row++, 0, 1, -1); }

    template <typename W>
    W* Row(const char* labelName, const char* fieldName, QPushButton** button = nullptr,
           const char* buttonName = nullptr) {
        auto* label = Named<QLabel>(m_group, labelName);
        auto* field = Named<W>(m_group, fieldName);
        label->setBuddy(field);
        // A memo's label stands at its top, the others beside their field.
        const bool memo = std::is_same_v<W, QPlainTextEdit>;
        m_grid->addWidget(label, m_row, 0, memo ? Qt::AlignTop : Qt::AlignVCenter);
        m_grid->addWidget(field, m_row, 1);
        if (button) {
            *button = NewButton(m_group, buttonName);
            (*button)->setFixedWidth((*button)->fontMetrics().horizontalAdvance(u'M') * 3);
            m_grid->addWidget(*button, m_row, 2);
        }
        ++m_row;
        return field;
    }

    // A widget beside the field of the last row (or beside its button, in column 3).
    void Beside(QWidget* widget, int column = 2) { m_grid->addWidget(widget, m_row - 1, column); }

    // A row of two fields behind one label (the card expiry month and year).
    void PairRow(const char* labelName, QWidget* first, QWidget* second) {
        auto* label = Named<QLabel>(m_group, labelName);
        label->setBuddy(first);
        auto* pair = new QHBoxLayout;
        pair->addWidget(first);
        pair->addWidget(second);
        pair->addStretch();
        m_grid->addWidget(label, m_row, 0);
        m_grid->addLayout(pair, m_row, 1);
        ++m_row;
    }

private:
    QGroupBox* m_group;
    QGridLayout* m_grid;
    int m_row = 0;
};
