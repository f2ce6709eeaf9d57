// Words of the bill's checks before a save, of a coupon's check and of a saved exchange or refund,
// in the three languages.
import { addTranslations, t } from '../core/i18n';
import { checkWordsEn } from './checkWords';
import { setRuleTranslator } from './ruleText';

const en = checkWordsEn;

const hi: typeof en = {
  billCheck: {
    otherCompany: 'दूसरी कंपनी के बिल की चीज़ यहाँ वापस नहीं ली जा सकती।', fullyReturned: 'यह चीज़ पूरी लौटाई जा चुकी है!',
    blocked: 'रोका गया: {{reason}}', permissionOverride: 'अनुमति से छूट: {{reason}}',
    lineDone: 'यह पंक्ति पहले ही वापस, लौटाई या बदली जा चुकी है।', allReturned: 'ख़रीदी गई सभी इकाइयाँ लौटाई जा चुकी हैं।',
    periodEnded: 'वापसी की अवधि ख़त्म हो चुकी है।', returnNotAllowed: 'इस चीज़ की वापसी की अनुमति नहीं है।', lineLocked: 'यह पंक्ति बंद है ({{reason}})', processed: 'निपटाई गई',
    overrideExpired: 'अनुमति से छूट: अवधि बीतने पर भी वापसी', refundTail: 'वापसी: {{amount}}', dueTail: 'बकाया राशि: {{amount}}',
    evenTail: 'कोई और भुगतान नहीं', exchangeProcessed: 'अदला-बदली हो गई! {{tail}}',
    gstinInvalid: 'सहेजने से पहले ग्राहक का GSTIN ठीक करें। इसका प्रारूप गलत है।', b2bNeedsGstin: 'B2B के लिए GST पंजीकृत ग्राहक का GSTIN ज़रूरी है।',
    b2cHasGstin: 'इस ग्राहक का GSTIN है। B2B चुनें, या ग्राहक पंजीकृत नहीं है तो विवरण ठीक करें।',
    noLineDoc: 'कम से कम एक सही चीज़ ज़रूरी है। हर एक का विवरण होना चाहिए।',
    noLineService: 'कम से कम एक सही चीज़ ज़रूरी है। हर एक का विवरण और दर (कीमत) होनी चाहिए।',
    noLine: 'कम से कम एक सही चीज़ ज़रूरी है। हर एक का विवरण, ख़रीद और बिक्री दाम (शून्य नहीं) होना चाहिए।',
    selectMethod: 'कृपया भुगतान का तरीका चुनें', splitTotal: 'बँटे भुगतान का जोड़ {{total}} होना चाहिए। नकद, UPI, कार्ड और/या उधार में राशि लिखें।',
    overStock: '"{{name}}" की स्टॉक सीमा पार हो गई। अधिकतम उपलब्ध: {{n}}', overStockToast: '"{{name}}" के केवल {{n}} स्टॉक में हैं!',
    shipping: 'शिपिंग शुल्क जोड़ा गया: शिपिंग के लिए गली और पिन कोड ज़रूरी हैं।', shippingToast: 'शिपिंग के लिए पूरा पता चाहिए (गली और पिन कोड)',
    gstRate: 'इसका GST % चुनें: {{name}}', supplier: 'इसके सप्लायर का नाम ज़रूरी है: {{name}}', item: 'चीज़', splitPercent: 'कृपया देखें कि बँटे प्रतिशत का जोड़ 100% हो',
    quoteFailed: 'कोटेशन सहेजा नहीं जा सका', estimateFailed: 'एस्टीमेट सहेजा नहीं जा सका', saveFailed: 'सहेजना विफल: {{message}}', unknownError: 'अज्ञात त्रुटि',
    couponInvalid: 'गलत कूपन', couponUsed: 'कूपन की अवधि ख़त्म या पहले ही इस्तेमाल हो चुका', couponExpired: 'कूपन की अवधि ख़त्म',
    couponNoValue: 'कूपन का कोई मूल्य नहीं — मालिक के डिवाइस पर फिर से सिंक करें या नया बनाएँ', couponLimit: 'यह कूपन अपनी अधिकतम {{max}} बार की सीमा तक इस्तेमाल हो चुका है।',
    couponSales: 'यह कूपन केवल बिक्री के उत्पादों पर मान्य है', couponService: 'यह कूपन केवल सेवा की चीज़ों पर मान्य है',
    couponProduct: 'यह कूपन केवल इस उत्पाद पर मान्य है: {{name}}', selectedProduct: 'चुना हुआ उत्पाद', couponCategory: 'यह कूपन केवल इस श्रेणी पर मान्य है: {{category}}',
    exchangeEqual: 'अदला-बदली पूरी — बराबर मूल्य', exchangeRefund: 'अदला-बदली पूरी — ग्राहक को {{amount}} लौटाने हैं',
    exchangeDue: 'अदला-बदली पूरी — {{amount}} बकाया', exchangeCollected: 'अदला-बदली पूरी — {{amount}} लिए', refundDone: 'वापसी पूरी — {{amount}}',
  },
};

const kn: typeof en = {
  billCheck: {
    otherCompany: 'ಇನ್ನೊಂದು ಕಂಪನಿಯ ಬಿಲ್‌ನ ಐಟಂ ಇಲ್ಲಿ ಹಿಂತಿರುಗಿಸಲಾಗದು.', fullyReturned: 'ಈ ಐಟಂ ಈಗಾಗಲೇ ಪೂರ್ತಿ ಹಿಂತಿರುಗಿಸಲಾಗಿದೆ!',
    blocked: 'ತಡೆಹಿಡಿಯಲಾಗಿದೆ: {{reason}}', permissionOverride: 'ಅನುಮತಿಯಿಂದ ವಿನಾಯಿತಿ: {{reason}}',
    lineDone: 'ಈ ಸಾಲನ್ನು ಈಗಾಗಲೇ ಮರುಪಾವತಿ, ಹಿಂತಿರುಗಿಸುವಿಕೆ ಅಥವಾ ವಿನಿಮಯ ಮಾಡಲಾಗಿದೆ.', allReturned: 'ಖರೀದಿಸಿದ ಎಲ್ಲಾ ಘಟಕಗಳನ್ನು ಹಿಂತಿರುಗಿಸಲಾಗಿದೆ.',
    periodEnded: 'ಹಿಂತಿರುಗಿಸುವ ಅವಧಿ ಮುಗಿದಿದೆ.', returnNotAllowed: 'ಈ ಐಟಂ ಹಿಂತಿರುಗಿಸಲು ಅನುಮತಿ ಇಲ್ಲ.', lineLocked: 'ಈ ಸಾಲು ಲಾಕ್ ಆಗಿದೆ ({{reason}})', processed: 'ಪ್ರಕ್ರಿಯೆಗೊಂಡಿದೆ',
    overrideExpired: 'ಅನುಮತಿಯಿಂದ ವಿನಾಯಿತಿ: ಅವಧಿ ಮೀರಿದರೂ ಹಿಂತಿರುಗಿಸುವಿಕೆ', refundTail: 'ಮರುಪಾವತಿ: {{amount}}', dueTail: 'ಬಾಕಿ ಮೊತ್ತ: {{amount}}',
    evenTail: 'ಹೆಚ್ಚುವರಿ ಪಾವತಿ ಬೇಕಿಲ್ಲ', exchangeProcessed: 'ವಿನಿಮಯ ಪೂರ್ಣಗೊಂಡಿದೆ! {{tail}}',
    gstinInvalid: 'ಉಳಿಸುವ ಮೊದಲು ಗ್ರಾಹಕರ GSTIN ಸರಿಪಡಿಸಿ. ಅದರ ಸ್ವರೂಪ ತಪ್ಪಾಗಿದೆ.', b2bNeedsGstin: 'B2B ಗೆ GST ನೋಂದಾಯಿತ ಗ್ರಾಹಕರ GSTIN ಬೇಕು.',
    b2cHasGstin: 'ಈ ಗ್ರಾಹಕರಿಗೆ GSTIN ಇದೆ. B2B ಆರಿಸಿ, ಅಥವಾ ನೋಂದಾಯಿತರಲ್ಲದಿದ್ದರೆ ವಿವರಗಳನ್ನು ಸರಿಪಡಿಸಿ.',
    noLineDoc: 'ಕನಿಷ್ಠ ಒಂದು ಸರಿಯಾದ ಐಟಂ ಬೇಕು. ಪ್ರತಿಯೊಂದಕ್ಕೂ ವಿವರಣೆ ಇರಬೇಕು.',
    noLineService: 'ಕನಿಷ್ಠ ಒಂದು ಸರಿಯಾದ ಐಟಂ ಬೇಕು. ಪ್ರತಿಯೊಂದಕ್ಕೂ ವಿವರಣೆ ಮತ್ತು ದರ (ಬೆಲೆ) ಇರಬೇಕು.',
    noLine: 'ಕನಿಷ್ಠ ಒಂದು ಸರಿಯಾದ ಐಟಂ ಬೇಕು. ಪ್ರತಿಯೊಂದಕ್ಕೂ ವಿವರಣೆ, ಖರೀದಿ ಮತ್ತು ಮಾರಾಟ ಬೆಲೆ (ಸೊನ್ನೆ ಅಲ್ಲ) ಇರಬೇಕು.',
    selectMethod: 'ದಯವಿಟ್ಟು ಪಾವತಿ ವಿಧಾನ ಆಯ್ಕೆಮಾಡಿ', splitTotal: 'ವಿಭಜಿತ ಪಾವತಿಯ ಒಟ್ಟು {{total}} ಆಗಿರಬೇಕು. ನಗದು, UPI, ಕಾರ್ಡ್ ಮತ್ತು/ಅಥವಾ ಸಾಲದಲ್ಲಿ ಮೊತ್ತ ಬರೆಯಿರಿ.',
    overStock: '"{{name}}" ಸ್ಟಾಕ್ ಮಿತಿ ಮೀರಿದೆ. ಗರಿಷ್ಠ ಲಭ್ಯ: {{n}}', overStockToast: '"{{name}}" ಕೇವಲ {{n}} ಸ್ಟಾಕ್‌ನಲ್ಲಿದೆ!',
    shipping: 'ಶಿಪ್ಪಿಂಗ್ ಶುಲ್ಕ ಸೇರಿಸಲಾಗಿದೆ: ಶಿಪ್ಪಿಂಗ್‌ಗೆ ಬೀದಿ ಮತ್ತು ಪಿನ್ ಕೋಡ್ ಕಡ್ಡಾಯ.', shippingToast: 'ಶಿಪ್ಪಿಂಗ್‌ಗೆ ಪೂರ್ಣ ವಿಳಾಸ ಬೇಕು (ಬೀದಿ ಮತ್ತು ಪಿನ್ ಕೋಡ್)',
    gstRate: 'ಇದರ GST % ಆರಿಸಿ: {{name}}', supplier: 'ಇದರ ಪೂರೈಕೆದಾರರ ಹೆಸರು ಬೇಕು: {{name}}', item: 'ಐಟಂ', splitPercent: 'ವಿಭಜಿತ ಶೇಕಡಾವಾರುಗಳ ಒಟ್ಟು 100% ಆಗಿರಲಿ',
    quoteFailed: 'ಕೊಟೇಶನ್ ಉಳಿಸಲಾಗಲಿಲ್ಲ', estimateFailed: 'ಅಂದಾಜು ಉಳಿಸಲಾಗಲಿಲ್ಲ', saveFailed: 'ಉಳಿಸುವಿಕೆ ವಿಫಲ: {{message}}', unknownError: 'ಅಪರಿಚಿತ ದೋಷ',
    couponInvalid: 'ಅಮಾನ್ಯ ಕೂಪನ್', couponUsed: 'ಕೂಪನ್ ಅವಧಿ ಮೀರಿದೆ ಅಥವಾ ಬಳಸಲಾಗಿದೆ', couponExpired: 'ಕೂಪನ್ ಅವಧಿ ಮೀರಿದೆ',
    couponNoValue: 'ಕೂಪನ್‌ಗೆ ಮೌಲ್ಯವಿಲ್ಲ — ಮಾಲೀಕರ ಸಾಧನದಲ್ಲಿ ಮತ್ತೆ ಸಿಂಕ್ ಮಾಡಿ ಅಥವಾ ಹೊಸದಾಗಿ ರಚಿಸಿ', couponLimit: 'ಈ ಕೂಪನ್ ತನ್ನ ಗರಿಷ್ಠ {{max}} ಬಳಕೆಯ ಮಿತಿ ತಲುಪಿದೆ.',
    couponSales: 'ಈ ಕೂಪನ್ ಮಾರಾಟದ ಉತ್ಪನ್ನಗಳಿಗೆ ಮಾತ್ರ', couponService: 'ಈ ಕೂಪನ್ ಸೇವಾ ಐಟಂಗಳಿಗೆ ಮಾತ್ರ',
    couponProduct: 'ಈ ಕೂಪನ್ ಈ ಉತ್ಪನ್ನಕ್ಕೆ ಮಾತ್ರ: {{name}}', selectedProduct: 'ಆರಿಸಿದ ಉತ್ಪನ್ನ', couponCategory: 'ಈ ಕೂಪನ್ ಈ ವರ್ಗಕ್ಕೆ ಮಾತ್ರ: {{category}}',
    exchangeEqual: 'ವಿನಿಮಯ ಪೂರ್ಣ — ಸಮಾನ ಮೌಲ್ಯ', exchangeRefund: 'ವಿನಿಮಯ ಪೂರ್ಣ — ಗ್ರಾಹಕರಿಗೆ {{amount}} ಹಿಂತಿರುಗಿಸಬೇಕು',
    exchangeDue: 'ವಿನಿಮಯ ಪೂರ್ಣ — {{amount}} ಬಾಕಿ', exchangeCollected: 'ವಿನಿಮಯ ಪೂರ್ಣ — {{amount}} ಸಂಗ್ರಹಿಸಲಾಗಿದೆ', refundDone: 'ಹಿಂತಿರುಗಿಸುವಿಕೆ ಪೂರ್ಣ — {{amount}}',
  },
};

addTranslations({ en, hi, kn });
// the rule modules' words follow the interface language once the tables are loaded
setRuleTranslator((key, vars) => t(key, vars));
