#pragma once

class FeatureContext;

// "Экспорт ...": the current document compressed (HTML or CSS, by the dialog's filter) into a
// file of the user's choice, in the document's encoding and line breaks; the document itself
// stays as it is. An existing file is kept in the backup folder first when backups are on.
void exportDocument(FeatureContext &context);

// "Импорт ...": a text file as a new page, one paragraph per line, then previewed.
void importDocument(FeatureContext &context);
