// The states and union territories as the state pickers show them; the stored value stays the
// English name the GST rules and the cloud use.
import { addTranslations } from '../core/i18n';
import { INDIAN_STATES } from './gstin';

const HI = [
  'आंध्र प्रदेश', 'अरुणाचल प्रदेश', 'असम', 'बिहार', 'छत्तीसगढ़', 'गोवा', 'गुजरात', 'हरियाणा',
  'हिमाचल प्रदेश', 'झारखंड', 'कर्नाटक', 'केरल', 'मध्य प्रदेश', 'महाराष्ट्र', 'मणिपुर', 'मेघालय',
  'मिज़ोरम', 'नागालैंड', 'ओडिशा', 'पंजाब', 'राजस्थान', 'सिक्किम', 'तमिलनाडु', 'तेलंगाना', 'त्रिपुरा',
  'उत्तर प्रदेश', 'उत्तराखंड', 'पश्चिम बंगाल', 'अंडमान और निकोबार द्वीप समूह', 'चंडीगढ़',
  'दादरा और नगर हवेली और दमन और दीव', 'दिल्ली', 'जम्मू और कश्मीर', 'लद्दाख', 'लक्षद्वीप', 'पुडुचेरी',
];
const KN = [
  'ಆಂಧ್ರ ಪ್ರದೇಶ', 'ಅರುಣಾಚಲ ಪ್ರದೇಶ', 'ಅಸ್ಸಾಂ', 'ಬಿಹಾರ', 'ಛತ್ತೀಸ್‌ಗಢ', 'ಗೋವಾ', 'ಗುಜರಾತ್', 'ಹರಿಯಾಣ',
  'ಹಿಮಾಚಲ ಪ್ರದೇಶ', 'ಜಾರ್ಖಂಡ್', 'ಕರ್ನಾಟಕ', 'ಕೇರಳ', 'ಮಧ್ಯ ಪ್ರದೇಶ', 'ಮಹಾರಾಷ್ಟ್ರ', 'ಮಣಿಪುರ', 'ಮೇಘಾಲಯ',
  'ಮಿಜೋರಾಂ', 'ನಾಗಾಲ್ಯಾಂಡ್', 'ಒಡಿಶಾ', 'ಪಂಜಾಬ್', 'ರಾಜಸ್ಥಾನ', 'ಸಿಕ್ಕಿಂ', 'ತಮಿಳುನಾಡು', 'ತೆಲಂಗಾಣ', 'ತ್ರಿಪುರ',
  'ಉತ್ತರ ಪ್ರದೇಶ', 'ಉತ್ತರಾಖಂಡ', 'ಪಶ್ಚಿಮ ಬಂಗಾಳ', 'ಅಂಡಮಾನ್ ಮತ್ತು ನಿಕೋಬಾರ್ ದ್ವೀಪಗಳು', 'ಚಂಡೀಗಢ',
  'ದಾದ್ರಾ ಮತ್ತು ನಗರ್ ಹವೇಲಿ ಮತ್ತು ದಮನ್ ಮತ್ತು ದಿಯು', 'ದೆಹಲಿ', 'ಜಮ್ಮು ಮತ್ತು ಕಾಶ್ಮೀರ', 'ಲಡಾಖ್', 'ಲಕ್ಷದ್ವೀಪ', 'ಪುದುಚೇರಿ',
];

const table = (names: readonly string[], other: string) =>
  ({ ...Object.fromEntries(INDIAN_STATES.map((s, i) => [s, names[i]])), Other: other }) as Record<string, string>;

addTranslations({ en: { states: table(INDIAN_STATES, 'Other') }, hi: { states: table(HI, 'अन्य') }, kn: { states: table(KN, 'ಇತರೆ') } });

/** A state's name in the chosen language; the value kept is always the English one. */
export const stateLabelKey = (state: string) => `states.${state}`;
