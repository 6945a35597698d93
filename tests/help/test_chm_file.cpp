/*
 * Opens a real compiled help file from the test data folder and checks the title, default topic,
 * stored pages and images, and the lookup from context number to topic. Files that are missing,
 * plain HTML or a folder must give nullptr.
 */
#include "help/ChmContents.h"
#include "help/ChmFile.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace kovaconf::help;

namespace {

const QString demoHelp = QStringLiteral(KOVACONF_DATA_DIR "/help/Zadudazi.chm");

TEST(ChmFile, ReadsTitleDefaultTopicPagesAndImages) {
    const auto file = ChmFile::open(demoHelp);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->title(), QStringLiteral("Guida di QUARO"));
    EXPECT_EQ(file->defaultTopic(), QByteArray("/man_quaro.htm"));
    // Object paths are absolute inside the file; an absent one gives nullopt rather than empty
    // bytes.
    const auto page = file->object("/GESTIONECONFIGURAZIONEPARAMETRI.HTM");
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->contains("Configurazione di QUARO"));
    const auto image = file->object("/immagini/finestra.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(QImage::fromData(*image).isNull());
    EXPECT_EQ(file->object("/manca.htm"), std::nullopt);
}

TEST(ChmFile, ContextNumbersOpenTheirPagesThoughTheMapHoldsTheCompilersPaths) {
    const auto file = ChmFile::open(demoHelp);
    ASSERT_NE(file, nullptr);
    // The compiler of this file wrote the paths of its build folder into the map.
    EXPECT_EQ(mappedPage(*file->object("/#IVB"), *file->object("/#STRINGS"), 82),
              QByteArray("/tmp/kovaconf-help/GestioneConfigurazioneParametri.htm"));
    // contextTopic falls back to the last component of the mapped path, so 82 finds its page
    // although the map names a build folder.
    EXPECT_EQ(file->contextTopic(82), QByteArray("/GestioneConfigurazioneParametri.htm"));
    EXPECT_EQ(file->contextTopic(170), QByteArray("/man_quaro.htm"));
    EXPECT_EQ(file->contextTopic(161), QByteArray("/mascheraImportZadudazi.htm"));
    EXPECT_EQ(file->contextTopic(7), std::nullopt);
}

TEST(ChmFile, AFileThatIsNoCompiledHelpDoesNotOpen) {
    EXPECT_EQ(ChmFile::open(QStringLiteral(KOVACONF_DATA_DIR "/help/manca.chm")), nullptr);
    EXPECT_EQ(ChmFile::open(QStringLiteral(KOVACONF_DATA_DIR "/help/man_quaro.htm")), nullptr);
    EXPECT_EQ(ChmFile::open(QStringLiteral(KOVACONF_DATA_DIR "/help")), nullptr);
}

} // namespace
