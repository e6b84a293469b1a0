// The hangman puzzles. Each row below holds one phrase of each topic, in
// topic order, so the table runs 1, 2, 3, 4, 5, 1, 2, ... as the game's
// table always has.
#include "accessories/puzzle_table.h"

namespace accessories {

namespace {

// Each row must give all five phrases, as a missing one would be a null pointer that
// BuildPuzzleTable can't turn into a string. HangmanGame shows blanks and apostrophes from the
// start and counts every other character as one to find, while only A to Z can be guessed; a digit
// or hyphen would make a puzzle impossible to win. The longest phrase, "BARKING UP THE WRONG
// TREE", has exactly 25 characters.
constexpr const char* kPhrases[kPuzzleCount / kTopicCount][kTopicCount] = {
    {"ABRAHAM LINCOLN", "ADDIS ABABA ETHIOPIA", "MOBY DICK", "GONE WITH THE WIND", "AXE TO GRIND"},
    {"ALBERT EINSTEIN", "GRAND CANYON", "WAR AND PEACE", "CASABLANCA", "BAG AND BAGGAGE"},
    {"WILLIAM SHAKESPEARE", "NIAGARA FALLS", "PRIDE AND PREJUDICE", "THE WIZARD OF OZ", "BREAK THE ICE"},
    {"GEORGE WASHINGTON", "MOUNT EVEREST", "GREAT EXPECTATIONS", "CITIZEN KANE", "LET SLEEPING DOGS LIE"},
    {"MARIE CURIE", "ROCKY MOUNTAINS", "TREASURE ISLAND", "STAR WARS", "BETTER LATE THAN NEVER"},
    {"ISAAC NEWTON", "BUENOS AIRES ARGENTINA", "ROBINSON CRUSOE", "THE SOUND OF MUSIC", "EASY COME EASY GO"},
    {"CHARLES DICKENS", "RIO DE JANEIRO", "GULLIVER'S TRAVELS", "SINGIN' IN THE RAIN", "A PIECE OF CAKE"},
    {"LEONARDO DA VINCI", "GREAT BARRIER REEF", "LITTLE WOMEN", "THE GODFATHER", "SPILL THE BEANS"},
    {"NAPOLEON BONAPARTE", "SAHARA DESERT", "THE ODYSSEY", "LAWRENCE OF ARABIA", "HIT THE NAIL ON THE HEAD"},
    {"JULIUS CAESAR", "STRAIT OF GIBRALTAR", "DON QUIXOTE", "KING KONG", "ONCE IN A BLUE MOON"},
    {"THOMAS EDISON", "CAPE OF GOOD HOPE", "JANE EYRE", "HIGH NOON", "THE WHOLE NINE YARDS"},
    {"BENJAMIN FRANKLIN", "PANAMA CANAL", "WUTHERING HEIGHTS", "MARY POPPINS", "BITE THE BULLET"},
    {"MARK TWAIN", "LAKE SUPERIOR", "OLIVER TWIST", "BACK TO THE FUTURE", "COST AN ARM AND A LEG"},
    {"CHRISTOPHER COLUMBUS", "MISSISSIPPI RIVER", "CRIME AND PUNISHMENT", "RAIDERS OF THE LOST ARK",
     "UNDER THE WEATHER"},
    {"JOAN OF ARC", "KATHMANDU NEPAL", "ANNA KARENINA", "THE MALTESE FALCON", "ALL'S WELL THAT ENDS WELL"},
    {"GALILEO GALILEI", "YELLOWSTONE PARK", "THE SCARLET LETTER", "IT'S A WONDERFUL LIFE", "BARKING UP THE WRONG TREE"},
    {"AMELIA EARHART", "MEDITERRANEAN SEA", "A TALE OF TWO CITIES", "WEST SIDE STORY", "SLOW AND STEADY"},
    {"WINSTON CHURCHILL", "HUDSON BAY", "ALICE IN WONDERLAND", "SOME LIKE IT HOT", "IN THE NICK OF TIME"},
    {"WOLFGANG AMADEUS MOZART", "ISTANBUL TURKEY", "FRANKENSTEIN", "BEN HUR", "COLD FEET"},
    {"ELVIS PRESLEY", "TIMBUKTU", "UNCLE TOM'S CABIN", "THE GREAT ESCAPE", "TIME FLIES"},
};

}  // namespace

std::vector<Puzzle> BuildPuzzleTable() {
  std::vector<Puzzle> table;
  table.reserve(kPuzzleCount);
  for (const auto& row : kPhrases) {
    // Topics count from 1 and columns from 0. "TREASURE ISLAND", topic 3 in the fifth row, lands
    // at index 4 * 5 + 2 = 22.
    for (int topic = 1; topic <= kTopicCount; ++topic) table.push_back({topic, row[topic - 1]});
  }
  return table;
}

std::string TopicName(int topic) {
  // The game centres "TOPIC: " and the name together by their length: the 13 characters of
  // "PERSON'S NAME" make 20 in all, which start at column 20.
  switch (topic) {
    case 1: return "PERSON'S NAME";
    case 2: return "PLACE NAME";
    case 3: return "BOOK TITLE";
    case 4: return "MOVIE TITLE";
    case 5: return "CLICHE'S";
    default: return "";
  }
}

const FigurePart& FigurePartFor(int misses) {
  // Head, body, one arm, both arms, one leg, both legs. The DOS table kept
  // each row as a digit one higher; the rows here are the ones drawn.
  static const FigurePart parts[kMaxMisses] = {
      {" O ", 5}, {" \xB3 ", 6}, {"\xDA\xB4 ", 6}, {"\xDA\xC5\xBF", 6}, {"\xDA\xD9 ", 7}, {"\xDA\xC1\xBF", 7},
  };
  // Counts outside the range take the nearest part, so 0 gives the head and 7 both legs, and the
  // index stays within the array.
  if (misses < 1) misses = 1;
  if (misses > kMaxMisses) misses = kMaxMisses;
  return parts[misses - 1];
}

}  // namespace accessories
