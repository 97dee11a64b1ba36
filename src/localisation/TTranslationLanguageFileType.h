#pragma once

// Where the texts of a language come from; a file on disk hides the built-in resource.
enum class TTranslationLanguageFileType
{
    tlftFile,
    tlftResource,
    tlftNotAvailable,
};
