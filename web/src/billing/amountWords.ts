// The bill total in words in the screen's language. English is the frame's own form; Hindi and
// Kannada follow the Indian grouping (crore, lakh, thousand, hundred) with their own words.
import { numberToWords } from '../core/utils';

// Hindi has its own word for every number below a hundred.
const HI = (
  'शून्य एक दो तीन चार पाँच छह सात आठ नौ दस ग्यारह बारह तेरह चौदह पंद्रह सोलह सत्रह अठारह उन्नीस ' +
  'बीस इक्कीस बाईस तेईस चौबीस पच्चीस छब्बीस सत्ताईस अट्ठाईस उनतीस तीस इकतीस बत्तीस तैंतीस चौंतीस पैंतीस छत्तीस सैंतीस अड़तीस उनतालीस ' +
  'चालीस इकतालीस बयालीस तैंतालीस चवालीस पैंतालीस छियालीस सैंतालीस अड़तालीस उनचास पचास इक्यावन बावन तिरपन चौवन पचपन छप्पन सत्तावन अट्ठावन उनसठ ' +
  'साठ इकसठ बासठ तिरसठ चौंसठ पैंसठ छियासठ सड़सठ अड़सठ उनहत्तर सत्तर इकहत्तर बहत्तर तिहत्तर चौहत्तर पचहत्तर छिहत्तर सतहत्तर अठहत्तर उन्यासी ' +
  'अस्सी इक्यासी बयासी तिरासी चौरासी पचासी छियासी सत्तासी अठासी नवासी नब्बे इक्यानबे बानबे तिरानबे चौरानबे पंचानबे छियानबे सत्तानबे अट्ठानबे निन्यानबे'
).split(' ');

const KN_UNITS = (
  'ಸೊನ್ನೆ ಒಂದು ಎರಡು ಮೂರು ನಾಲ್ಕು ಐದು ಆರು ಏಳು ಎಂಟು ಒಂಬತ್ತು ಹತ್ತು ಹನ್ನೊಂದು ಹನ್ನೆರಡು ಹದಿಮೂರು ಹದಿನಾಲ್ಕು ಹದಿನೈದು ಹದಿನಾರು ಹದಿನೇಳು ಹದಿನೆಂಟು ಹತ್ತೊಂಬತ್ತು'
).split(' ');
const KN_TENS = ['', '', 'ಇಪ್ಪತ್ತು', 'ಮೂವತ್ತು', 'ನಲವತ್ತು', 'ಐವತ್ತು', 'ಅರವತ್ತು', 'ಎಪ್ಪತ್ತು', 'ಎಂಬತ್ತು', 'ತೊಂಬತ್ತು'];

interface Lang { below100(n: number): string; hundred: string; thousand: string; lakh: string; crore: string; rupeesOnly: string }

const LANGS: Record<'hi' | 'kn', Lang> = {
  hi: { below100: (n) => HI[n], hundred: 'सौ', thousand: 'हज़ार', lakh: 'लाख', crore: 'करोड़', rupeesOnly: 'रुपये मात्र' },
  kn: {
    below100: (n) => (n < 20 ? KN_UNITS[n] : KN_TENS[Math.floor(n / 10)] + (n % 10 ? ` ${KN_UNITS[n % 10]}` : '')),
    hundred: 'ನೂರು', thousand: 'ಸಾವಿರ', lakh: 'ಲಕ್ಷ', crore: 'ಕೋಟಿ', rupeesOnly: 'ರೂಪಾಯಿ ಮಾತ್ರ',
  },
};

function groupWords(n: number, l: Lang): string[] {
  const out: string[] = [];
  const crore = Math.floor(n / 10_000_000);
  if (crore) out.push(...groupWords(crore, l), l.crore);
  const parts: [number, string][] = [
    [Math.floor(n / 100_000) % 100, l.lakh], [Math.floor(n / 1000) % 100, l.thousand], [Math.floor(n / 100) % 10, l.hundred],
  ];
  for (const [v, word] of parts) if (v) out.push(l.below100(v), word);
  if (n % 100) out.push(l.below100(n % 100));
  return out;
}

/** Words for a whole number of rupees; the same refusals as the frame's form (fraction or sign give ''). */
export function amountInWords(amount: number, language: string): string {
  const l = LANGS[language.slice(0, 2) as 'hi' | 'kn'];
  if (!l) return numberToWords(amount);
  if (!Number.isSafeInteger(amount) || amount < 0) return '';
  const words = amount === 0 ? [l.below100(0)] : groupWords(amount, l);
  return `${words.join(' ')} ${l.rupeesOnly}`;
}
