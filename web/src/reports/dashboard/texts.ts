// Texts of the home dashboard in the app's three languages.
import { addTranslations } from '../../core/i18n';

const en = {
  dashboard: {
    widgets: {
      totalSales: 'Total Sales', totalServices: 'Total Services', salesPlusService: 'Sales + Service', gstCollected: 'GST Collected',
      operatingExpenses: 'Operating Expenses', netProfit: 'Net Profit', supplierDue: 'Supplier Due', cogs: 'COGS', realizedProfit: 'Realized Profit',
      paymentCollection: "Today's Payment Collection", refundSummary: 'Refund Summary', recentInvoices: 'Recent Invoices', stockHistory: 'Stock History',
      lowStockAlerts: 'Low Stock Alerts', loansReminders: 'Loans & Reminders',
    },
    wallpaper: { title: 'Quick Shortcuts', wa: 'WhatsApp Champion', waSub: 'Start WhatsApp Campaign', labels: 'Label Designer', labelsSub: 'Design & Print Labels', service: 'Service Job', serviceSub: 'Track & Maintain Jobs', support: 'Support', supportSub: 'Help & Tickets', templates: 'Printing Template', templatesSub: 'Invoice, Thermal, A4', reports: 'Reports', reportsSub: 'Business Reports' },
    loans: { none: 'No overdue or upcoming loan dues or note reminders in this company.', loan: 'Loan', overdue: 'Overdue · ', missed: 'Missed · ', reminder: 'Reminder',
      late: 'late', today: 'due today', tomorrowWord: 'tomorrow', overdueCount: '{{n}} missed / overdue', todayCount: '{{n}} due today', tomorrowCount: '{{n}} tomorrow',
      more: '+ {{n}} more in this company' },
    board: {
      customize: 'Customize widgets', widgetsTitle: 'Dashboard widgets', widgetsHint: 'Show or hide cards on this device.', showAll: 'Show all', hideAll: 'Hide all',
      reset: 'Reset', allHidden: 'All widgets are hidden', allHiddenHint: 'Use Customize widgets in the header to show the cards you need.',
      pickDate: 'Pick a day', vsYesterday: '{{pct}}% vs yesterday', advance: 'Advance Received', dayTotal: 'Day-by-day total', staffPaid: 'Staff paid (business)',
      excludesCogs: 'Excludes COGS (inventory cost)', unpaid: 'Unpaid (this mode)', totalCogs: 'Total COGS:', daily: 'Daily', standard: 'Standard',
      collectionHint: 'Cash, UPI, Card received today', totalCollection: 'Total Collection', cashUpiCard: 'Cash + UPI + Card', previousCollections: 'Previous collections:', grossBefore: 'Today\'s collection + cash/UPI/card expenses:', expensesDeducted: 'Expenses deducted from collections:', cashInHand: 'Cash in Hand', cashInHandHint: 'Collection less expenses, staff, supplier and vendor-day payments', toCollect: 'To Collect', todayCredit: "Today's Credit:", previousDue: 'Previous Due:', collectedToday: 'Collected Today:', viewLedger: 'Tap to view Ledger Book', byInvoice: 'By invoice (tap to open):', olderBills: 'Older bills (collected on this day)', sameDayBills: 'Same-day bills', otherBills: 'Other (missing or future bill date)', none: 'None', khata: 'Khata: {{party}}', customer: 'Customer',
      noRefunds: 'No refunds processed', refundModes: { cash: 'Cash', upi: 'UPI', card: 'Card', store: 'Store / credit' }, refundLists: { wholesale: 'Wholesale', bulk_retail: 'Bulk Retail', bulk_wholesale: 'Bulk Wholesale' }, exchanges: '{{count}} exchange transactions', transactions: '{{count}} transactions', totalStock: 'Total Stock Items', stock: 'Stock: {{qty}}', outOfStock: 'Out of Stock',
      left: '{{qty}} left', min: 'Min: {{min}}', variant: 'Variant', ofParent: 'of {{name}}', viewAll: 'View All', allClear: 'All clear for today!', walkIn: 'Walking Customer', noInvoices: 'No invoices yet.',
      creditOutstanding: 'Credit outstanding:', netRevenue: 'Net revenue:', refundsToday: 'Refunds recorded today (subtracted above):', unpaidCogs: 'Unpaid COGS:', opexLine: 'Operating expenses:', recoveredToday: 'Recovered today:', oldCredit: 'Old credit collected:', realizedHint: 'Paid part of the day’s bills', supplierDueHint: 'Unpaid cost of the day’s goods',
      previous: 'Previous month', next: 'Next month', trend: 'Last 31 days', recent: { title: 'Recent Invoice', tabs: { sales: 'Sales Invoice', service: 'Service Invoice', wholesale: 'Wholesale', refund: 'Refund', exchange: 'Exchange', shipping: 'Shipping' }, delivered: 'Delivered', servedBy: 'Served by {{name}}', noPermission: 'You do not have permission to open the invoice editor.', notFound: 'Invoice not found.', open: 'Open {{no}}' }, salesCogs: 'Sales', serviceCogs: 'Service', supplierCash: 'Supplier cash (same day)', vendorDaily: 'Vendor daily (paid)', payoutsAll: 'Supplier payouts (all)', paidFor: 'Paid for the day’s cost:',
    },
  },
};
type Texts = typeof en;

const hi: Texts = {
  dashboard: {
    widgets: {
      totalSales: 'कुल बिक्री', totalServices: 'कुल सर्विस', salesPlusService: 'बिक्री + सर्विस', gstCollected: 'वसूला गया GST',
      operatingExpenses: 'चालू खर्च', netProfit: 'शुद्ध लाभ', supplierDue: 'सप्लायर बकाया', cogs: 'बेचे माल की लागत', realizedProfit: 'प्राप्त लाभ',
      paymentCollection: 'आज का भुगतान संग्रह', refundSummary: 'रिफंड सारांश', recentInvoices: 'हाल के बिल', stockHistory: 'स्टॉक इतिहास',
      lowStockAlerts: 'कम स्टॉक चेतावनी', loansReminders: 'ऋण और रिमाइंडर',
    },
    wallpaper: { title: 'त्वरित शॉर्टकट', wa: 'व्हाट्सऐप चैंपियन', waSub: 'व्हाट्सऐप अभियान शुरू करें', labels: 'लेबल डिज़ाइनर', labelsSub: 'लेबल बनाएँ और छापें', service: 'सर्विस जॉब', serviceSub: 'जॉब ट्रैक करें', support: 'सहायता', supportSub: 'मदद और टिकट', templates: 'प्रिंट टेम्पलेट', templatesSub: 'बिल, थर्मल, A4', reports: 'रिपोर्ट', reportsSub: 'व्यापार रिपोर्ट' },
    loans: { none: 'इस कंपनी में कोई बकाया या आने वाली ऋण किस्त या नोट रिमाइंडर नहीं।', loan: 'ऋण', overdue: 'समय से ऊपर · ', missed: 'छूटा · ', reminder: 'रिमाइंडर',
      late: 'देर', today: 'आज देय', tomorrowWord: 'कल', overdueCount: '{{n}} छूटे / समय से ऊपर', todayCount: '{{n}} आज देय', tomorrowCount: '{{n}} कल',
      more: '+ इस कंपनी में {{n}} और' },
    board: {
      customize: 'विजेट बदलें', widgetsTitle: 'डैशबोर्ड विजेट', widgetsHint: 'इस डिवाइस पर कार्ड दिखाएँ या छिपाएँ।', showAll: 'सब दिखाएँ', hideAll: 'सब छिपाएँ',
      reset: 'रीसेट', allHidden: 'सभी विजेट छिपे हैं', allHiddenHint: 'ज़रूरी कार्ड दिखाने के लिए ऊपर "विजेट बदलें" का उपयोग करें।',
      pickDate: 'दिन चुनें', vsYesterday: 'कल से {{pct}}%', advance: 'अग्रिम प्राप्त', dayTotal: 'दिन का कुल', staffPaid: 'स्टाफ भुगतान (व्यापार)',
      excludesCogs: 'माल की लागत शामिल नहीं', unpaid: 'बकाया (इस तरीके में)', totalCogs: 'कुल लागत:', daily: 'दैनिक', standard: 'मानक',
      collectionHint: 'आज मिला नकद, UPI, कार्ड', totalCollection: 'कुल संग्रह', cashUpiCard: 'नकद + UPI + कार्ड', previousCollections: 'पिछली वसूली:', grossBefore: 'आज की वसूली + नकद/UPI/कार्ड खर्च:', expensesDeducted: 'संग्रह से घटाए खर्च:', cashInHand: 'हाथ में नकद', cashInHandHint: 'संग्रह में से खर्च, स्टाफ, सप्लायर और वेंडर-दिन भुगतान घटाकर', toCollect: 'वसूली बाकी', todayCredit: 'आज का उधार:', previousDue: 'पिछला बकाया:', collectedToday: 'आज वसूला:', viewLedger: 'खाता बही देखने के लिए टैप करें', byInvoice: 'बिल के अनुसार (खोलने के लिए टैप करें):', olderBills: 'पुराने बिल (इस दिन वसूले)', sameDayBills: 'उसी दिन के बिल', otherBills: 'अन्य (बिल तारीख नहीं या आगे की)', none: 'कोई नहीं', khata: 'खाता: {{party}}', customer: 'ग्राहक',
      noRefunds: 'कोई रिफंड नहीं', refundModes: { cash: 'नकद', upi: 'UPI', card: 'कार्ड', store: 'स्टोर / उधार' }, refundLists: { wholesale: 'थोक', bulk_retail: 'बल्क रिटेल', bulk_wholesale: 'बल्क थोक' }, exchanges: '{{count}} बदली लेन-देन', transactions: '{{count}} लेन-देन', totalStock: 'कुल स्टॉक', stock: 'स्टॉक: {{qty}}', outOfStock: 'स्टॉक खत्म',
      left: '{{qty}} बचे', min: 'न्यूनतम: {{min}}', variant: 'वैरिएंट', ofParent: '{{name}} का', viewAll: 'सब देखें', allClear: 'आज सब ठीक है!', walkIn: 'सामान्य ग्राहक', noInvoices: 'अभी कोई बिल नहीं।',
      creditOutstanding: 'बकाया उधार:', netRevenue: 'शुद्ध आय:', refundsToday: 'आज दर्ज रिफ़ंड (ऊपर घटाए गए):', unpaidCogs: 'बकाया लागत (COGS):', opexLine: 'संचालन खर्च:', recoveredToday: 'आज वसूला:', oldCredit: 'पुराना उधार वसूला:', realizedHint: 'दिन के बिलों का मिला हिस्सा', supplierDueHint: 'दिन के माल की बकाया लागत',
      previous: 'पिछला महीना', next: 'अगला महीना', trend: 'पिछले 31 दिन', recent: { title: 'हाल के बिल', tabs: { sales: 'बिक्री बिल', service: 'सर्विस बिल', wholesale: 'थोक', refund: 'रिफ़ंड', exchange: 'बदली', shipping: 'शिपिंग' }, delivered: 'डिलीवर हुआ', servedBy: '{{name}} ने बनाया', noPermission: 'आपको बिल एडिटर खोलने की अनुमति नहीं है।', notFound: 'बिल नहीं मिला।', open: '{{no}} खोलें' }, salesCogs: 'बिक्री', serviceCogs: 'सर्विस', supplierCash: 'सप्लायर नकद (उसी दिन)', vendorDaily: 'वेंडर दैनिक (चुकाया)', payoutsAll: 'सप्लायर भुगतान (सभी)', paidFor: 'दिन की लागत का भुगतान:',
    },
  },
};

const kn: Texts = {
  dashboard: {
    widgets: {
      totalSales: 'ಒಟ್ಟು ಮಾರಾಟ', totalServices: 'ಒಟ್ಟು ಸೇವೆ', salesPlusService: 'ಮಾರಾಟ + ಸೇವೆ', gstCollected: 'ಸಂಗ್ರಹಿಸಿದ GST',
      operatingExpenses: 'ನಿರ್ವಹಣಾ ಖರ್ಚು', netProfit: 'ನಿವ್ವಳ ಲಾಭ', supplierDue: 'ಪೂರೈಕೆದಾರ ಬಾಕಿ', cogs: 'ಮಾರಿದ ಸರಕಿನ ವೆಚ್ಚ', realizedProfit: 'ಪಡೆದ ಲಾಭ',
      paymentCollection: 'ಇಂದಿನ ಪಾವತಿ ಸಂಗ್ರಹ', refundSummary: 'ಮರುಪಾವತಿ ಸಾರಾಂಶ', recentInvoices: 'ಇತ್ತೀಚಿನ ಬಿಲ್‌ಗಳು', stockHistory: 'ದಾಸ್ತಾನು ಇತಿಹಾಸ',
      lowStockAlerts: 'ಕಡಿಮೆ ದಾಸ್ತಾನು ಎಚ್ಚರಿಕೆ', loansReminders: 'ಸಾಲ ಮತ್ತು ಜ್ಞಾಪನೆಗಳು',
    },
    wallpaper: { title: 'ತ್ವರಿತ ಶಾರ್ಟ್‌ಕಟ್‌ಗಳು', wa: 'ವಾಟ್ಸಾಪ್ ಚಾಂಪಿಯನ್', waSub: 'ವಾಟ್ಸಾಪ್ ಅಭಿಯಾನ ಆರಂಭಿಸಿ', labels: 'ಲೇಬಲ್ ವಿನ್ಯಾಸಕ', labelsSub: 'ಲೇಬಲ್ ವಿನ್ಯಾಸ ಮತ್ತು ಮುದ್ರಣ', service: 'ಸೇವಾ ಕೆಲಸ', serviceSub: 'ಕೆಲಸಗಳನ್ನು ಗಮನಿಸಿ', support: 'ಸಹಾಯ', supportSub: 'ನೆರವು ಮತ್ತು ಟಿಕೆಟ್', templates: 'ಮುದ್ರಣ ಟೆಂಪ್ಲೇಟ್', templatesSub: 'ಬಿಲ್, ಥರ್ಮಲ್, A4', reports: 'ವರದಿಗಳು', reportsSub: 'ವ್ಯಾಪಾರ ವರದಿಗಳು' },
    loans: { none: 'ಈ ಕಂಪನಿಯಲ್ಲಿ ಬಾಕಿ ಅಥವಾ ಮುಂಬರುವ ಸಾಲದ ಕಂತು ಅಥವಾ ಟಿಪ್ಪಣಿ ಜ್ಞಾಪನೆಗಳಿಲ್ಲ.', loan: 'ಸಾಲ', overdue: 'ಅವಧಿ ಮೀರಿದೆ · ', missed: 'ತಪ್ಪಿದೆ · ', reminder: 'ಜ್ಞಾಪನೆ',
      late: 'ತಡ', today: 'ಇಂದು ಬಾಕಿ', tomorrowWord: 'ನಾಳೆ', overdueCount: '{{n}} ತಪ್ಪಿದ / ಅವಧಿ ಮೀರಿದ', todayCount: '{{n}} ಇಂದು ಬಾಕಿ', tomorrowCount: '{{n}} ನಾಳೆ',
      more: '+ ಈ ಕಂಪನಿಯಲ್ಲಿ ಇನ್ನೂ {{n}}' },
    board: {
      customize: 'ವಿಜೆಟ್ ಬದಲಿಸಿ', widgetsTitle: 'ಡ್ಯಾಶ್‌ಬೋರ್ಡ್ ವಿಜೆಟ್‌ಗಳು', widgetsHint: 'ಈ ಸಾಧನದಲ್ಲಿ ಕಾರ್ಡ್‌ಗಳನ್ನು ತೋರಿಸಿ ಅಥವಾ ಮರೆಮಾಡಿ.', showAll: 'ಎಲ್ಲಾ ತೋರಿಸಿ', hideAll: 'ಎಲ್ಲಾ ಮರೆಮಾಡಿ',
      reset: 'ಮರುಹೊಂದಿಸಿ', allHidden: 'ಎಲ್ಲಾ ವಿಜೆಟ್‌ಗಳು ಮರೆಯಾಗಿವೆ', allHiddenHint: 'ಬೇಕಾದ ಕಾರ್ಡ್‌ಗಳನ್ನು ತೋರಿಸಲು ಮೇಲಿನ "ವಿಜೆಟ್ ಬದಲಿಸಿ" ಬಳಸಿ.',
      pickDate: 'ದಿನ ಆರಿಸಿ', vsYesterday: 'ನಿನ್ನೆಗಿಂತ {{pct}}%', advance: 'ಪಡೆದ ಮುಂಗಡ', dayTotal: 'ದಿನದ ಒಟ್ಟು', staffPaid: 'ಸಿಬ್ಬಂದಿ ಪಾವತಿ (ವ್ಯಾಪಾರ)',
      excludesCogs: 'ಸರಕಿನ ವೆಚ್ಚ ಸೇರಿಲ್ಲ', unpaid: 'ಬಾಕಿ (ಈ ವಿಧಾನದಲ್ಲಿ)', totalCogs: 'ಒಟ್ಟು ವೆಚ್ಚ:', daily: 'ದೈನಂದಿನ', standard: 'ಪ್ರಮಾಣಿತ',
      collectionHint: 'ಇಂದು ಪಡೆದ ನಗದು, UPI, ಕಾರ್ಡ್', totalCollection: 'ಒಟ್ಟು ಸಂಗ್ರಹ', cashUpiCard: 'ನಗದು + UPI + ಕಾರ್ಡ್', previousCollections: 'ಹಿಂದಿನ ವಸೂಲಿ:', grossBefore: 'ಇಂದಿನ ವಸೂಲಿ + ನಗದು/UPI/ಕಾರ್ಡ್ ಖರ್ಚು:', expensesDeducted: 'ಸಂಗ್ರಹದಿಂದ ಕಳೆದ ಖರ್ಚು:', cashInHand: 'ಕೈಯಲ್ಲಿರುವ ನಗದು', cashInHandHint: 'ಸಂಗ್ರಹದಿಂದ ಖರ್ಚು, ಸಿಬ್ಬಂದಿ, ಪೂರೈಕೆದಾರ ಮತ್ತು ವೆಂಡರ್-ದಿನ ಪಾವತಿ ಕಳೆದು', toCollect: 'ವಸೂಲಿ ಬಾಕಿ', todayCredit: 'ಇಂದಿನ ಸಾಲ:', previousDue: 'ಹಿಂದಿನ ಬಾಕಿ:', collectedToday: 'ಇಂದು ವಸೂಲಾದದ್ದು:', viewLedger: 'ಖಾತೆ ಪುಸ್ತಕ ನೋಡಲು ಟ್ಯಾಪ್ ಮಾಡಿ', byInvoice: 'ಬಿಲ್ ಪ್ರಕಾರ (ತೆರೆಯಲು ಟ್ಯಾಪ್ ಮಾಡಿ):', olderBills: 'ಹಳೆಯ ಬಿಲ್‌ಗಳು (ಈ ದಿನ ವಸೂಲಿ)', sameDayBills: 'ಅದೇ ದಿನದ ಬಿಲ್‌ಗಳು', otherBills: 'ಇತರ (ಬಿಲ್ ದಿನಾಂಕ ಇಲ್ಲ ಅಥವಾ ಮುಂದಿನದು)', none: 'ಯಾವುದೂ ಇಲ್ಲ', khata: 'ಖಾತೆ: {{party}}', customer: 'ಗ್ರಾಹಕ',
      noRefunds: 'ಯಾವುದೇ ಮರುಪಾವತಿ ಇಲ್ಲ', refundModes: { cash: 'ನಗದು', upi: 'UPI', card: 'ಕಾರ್ಡ್', store: 'ಸ್ಟೋರ್ / ಸಾಲ' }, refundLists: { wholesale: 'ಸಗಟು', bulk_retail: 'ಬಲ್ಕ್ ಚಿಲ್ಲರೆ', bulk_wholesale: 'ಬಲ್ಕ್ ಸಗಟು' }, exchanges: '{{count}} ವಿನಿಮಯ ವ್ಯವಹಾರಗಳು', transactions: '{{count}} ವ್ಯವಹಾರಗಳು', totalStock: 'ಒಟ್ಟು ದಾಸ್ತಾನು', stock: 'ದಾಸ್ತಾನು: {{qty}}', outOfStock: 'ದಾಸ್ತಾನು ಇಲ್ಲ',
      left: '{{qty}} ಉಳಿದಿದೆ', min: 'ಕನಿಷ್ಠ: {{min}}', variant: 'ವೇರಿಯಂಟ್', ofParent: '{{name}} ನದು', viewAll: 'ಎಲ್ಲಾ ನೋಡಿ', allClear: 'ಇಂದು ಎಲ್ಲವೂ ಸರಿ!', walkIn: 'ಸಾಮಾನ್ಯ ಗ್ರಾಹಕ', noInvoices: 'ಇನ್ನೂ ಬಿಲ್‌ಗಳಿಲ್ಲ.',
      creditOutstanding: 'ಬಾಕಿ ಸಾಲ:', netRevenue: 'ನಿವ್ವಳ ಆದಾಯ:', refundsToday: 'ಇಂದು ದಾಖಲಾದ ಮರುಪಾವತಿಗಳು (ಮೇಲೆ ಕಳೆಯಲಾಗಿದೆ):', unpaidCogs: 'ಬಾಕಿ ವೆಚ್ಚ (COGS):', opexLine: 'ಕಾರ್ಯಾಚರಣೆ ಖರ್ಚು:', recoveredToday: 'ಇಂದು ವಸೂಲಾದದ್ದು:', oldCredit: 'ಹಳೆಯ ಸಾಲ ವಸೂಲಿ:', realizedHint: 'ದಿನದ ಬಿಲ್‌ಗಳ ಪಡೆದ ಭಾಗ', supplierDueHint: 'ದಿನದ ಸರಕಿನ ಬಾಕಿ ವೆಚ್ಚ',
      previous: 'ಹಿಂದಿನ ತಿಂಗಳು', next: 'ಮುಂದಿನ ತಿಂಗಳು', trend: 'ಕಳೆದ 31 ದಿನಗಳು', recent: { title: 'ಇತ್ತೀಚಿನ ಬಿಲ್', tabs: { sales: 'ಮಾರಾಟ ಬಿಲ್', service: 'ಸರ್ವಿಸ್ ಬಿಲ್', wholesale: 'ಸಗಟು', refund: 'ಮರುಪಾವತಿ', exchange: 'ವಿನಿಮಯ', shipping: 'ಶಿಪ್ಪಿಂಗ್' }, delivered: 'ತಲುಪಿಸಲಾಗಿದೆ', servedBy: '{{name}} ಮಾಡಿದ್ದು', noPermission: 'ಬಿಲ್ ಎಡಿಟರ್ ತೆರೆಯಲು ನಿಮಗೆ ಅನುಮತಿ ಇಲ್ಲ.', notFound: 'ಬಿಲ್ ಸಿಗಲಿಲ್ಲ.', open: '{{no}} ತೆರೆಯಿರಿ' }, salesCogs: 'ಮಾರಾಟ', serviceCogs: 'ಸರ್ವಿಸ್', supplierCash: 'ಪೂರೈಕೆದಾರ ನಗದು (ಅದೇ ದಿನ)', vendorDaily: 'ವೆಂಡರ್ ದೈನಂದಿನ (ಪಾವತಿಸಿದ)', payoutsAll: 'ಪೂರೈಕೆದಾರ ಪಾವತಿಗಳು (ಎಲ್ಲಾ)', paidFor: 'ದಿನದ ವೆಚ್ಚಕ್ಕೆ ಪಾವತಿ:',
    },
  },
};

let added = false;
export function addDashboardTexts(): void {
  if (added) return;
  added = true;
  addTranslations({ en, hi, kn });
}
