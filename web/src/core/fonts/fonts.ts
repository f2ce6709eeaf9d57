// Fonts and icons ship inside the build; nothing is fetched from a font host.
import './fonts.css';
import './templateFonts.css';
