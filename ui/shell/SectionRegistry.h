#pragma once

// Makes every section of the program known to the main window (TMainForm::RegisterSection).
void RegisterSections();
