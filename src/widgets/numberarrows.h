#pragma once

class NumberEdit;
class QWidget;

// The number field with its two arrows beside it, in one widget for a layout. The arrows step
// by one between low and high (a narrower range than the field's own, as the windows want).
QWidget *withArrows(NumberEdit *field, int low, int high, QWidget *parent);
